#pragma once
// Rasterised SVG pictures kept on disk between runs, so a start does not rasterise every sprite
// again. Entries live in $XDG_CACHE_HOME/tumbledown (else ~/.cache/tumbledown), named by a hash
// of the SVG's bytes and the asked size. An entry is used only when its header, size and pixel
// checksum all match; anything else is rasterised again and written anew. A folder that cannot
// be made or written only means no cache.
//   SDL_Surface* s = SvgCache::rasterise(svgBytes, 128, 64); // caller frees; 0, 0: own size
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

class SvgCache {
public:
    // A w x h RGBA32 picture of `svg` (0 x 0: the picture's own size), from the cache or
    // rasterised and stored. Null when the SVG cannot be read.
    static SDL_Surface* rasterise(const std::string& svg, int w, int h);
    // The same without the cache.
    static SDL_Surface* rasteriseUncached(const std::string& svg, int w, int h);

    // The folder in use, or empty when there is none (no XDG_CACHE_HOME and no HOME).
    static std::string folder();
    // Where the entry of `svg` at w x h lives (empty without a folder).
    static std::string entryPath(const std::string& svg, int w, int h);

    struct Counts {
        int hits = 0;     // read from the cache
        int misses = 0;   // no entry yet
        int rebuilt = 0;  // an entry was there but unsound
        int unstored = 0; // could not be written
    };
    static Counts& counts();
};

} // namespace engine
