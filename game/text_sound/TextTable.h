#pragma once
// The game's texts, built into the program: one row per English key, one column per
// language. Rows are tried in this order by ClassLocalizeText::GetText.
#include <array>
#include <cstddef>

enum class TextColumn : std::size_t {
    English,
    Japanese,
    Chinese, // Chinese, Chinese Simplified and Chinese Traditional; written in traditional script
    Korean,
    Portuguese,
    Spanish,
    German,
    Italian,
    French,
    Russian,
    Fallback, // every other language: English, but the bee note stays its key
    Count
};

constexpr std::size_t kTextColumns = static_cast<std::size_t>(TextColumn::Count);

struct TextRow {
    const char* key;
    std::array<const char*, kTextColumns> text;
    const char* in(TextColumn c) const { return text[static_cast<std::size_t>(c)]; }
};

constexpr std::size_t kTextRows = 66;
const std::array<TextRow, kTextRows>& textTable();
