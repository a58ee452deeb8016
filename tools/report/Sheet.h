#pragma once
// The contact sheet: every level's start screen, small, in rows of twelve with its number and
// figures under it; a level not made yet is a grey tile.
#include <string>
#include <vector>

namespace report {

struct Tile {
    int level = 0;
    std::string picture; // a PNG, or empty: not made (or not drawn)
    std::string caption;
};

// Writes the sheet to `file`; false, with the reason in `error`, when it could not.
bool writeContactSheet(const std::vector<Tile>& tiles, const std::string& file, std::string& error);

} // namespace report
