/*
 * Finds fonts through fontconfig, opens them with SDL_ttf and turns UTF-8 strings into textures or
 * measured sizes. Both text::render and text::measure pick the font from the family and the text
 * itself, then take it from a cache of open fonts that lasts until exit. TextCache sits on top and
 * keeps the last picture, so unchanged text is not rendered again. The caches are plain statics
 * without locks, so calls must not overlap between threads.
 */
#include "engine/render/Text.h"

#include <map>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {

TextAlign parseTextAlign(const std::string& s) {
    // The index is cast straight to TextAlign, so this order must follow the enum's values.
    static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) return static_cast<TextAlign>(i);
    if (s == "left") return TextAlign::MiddleLeft;
    if (s == "right") return TextAlign::MiddleRight;
    // Unknown and empty names end up centred.
    return TextAlign::MiddleCenter;
}

namespace text {

namespace {

bool ttfReady() {
    // Runs once; a failed start is remembered and not tried again.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::error("SDL_ttf: {}", TTF_GetError());
        return false;
    }();
    return ok;
}

// Decodes the next UTF-8 code point; malformed bytes come out as themselves.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow, and the mask drops its length bits. For E3 81 82:
    // two follow, E3 & 0F is 3, then 3 << 6 | 1 is C1, and C1 << 6 | 2 is 3042. A sequence cut off
    // by the end of the string stops there, so `i` does not pass the size.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

// Open fonts live until exit, then close with SDL_ttf itself.
struct FontCache {
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    // Fonts must close before TTF_Quit, which shuts down the library they belong to.
    ~FontCache() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};

TTF_Font* openFont(const FontFace& face, int px) {
    static FontCache cache;
    auto& fonts = cache.fonts;
    // SDL_ttf opens a font at one size, so each pixel size of a face is an entry of its own.
    auto key = std::make_tuple(face.file, face.index, px);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = ttfReady() ? TTF_OpenFontIndex(face.file.c_str(), px, face.index) : nullptr;
    if (!f) log::error("font {} ({}px): {}", face.file, px, TTF_GetError());
    // A null is kept too, so a font that will not open is reported once for each size.
    fonts[key] = f;
    return f;
}

} // namespace

bool hasCJK(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = nextCodePoint(s, i);
        // Kana, ideographs, Hangul syllables and jamo, compatibility ideographs, CJK punctuation
        // and full-width forms. Ideographs beyond FFFF do not count.
        if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
            (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) ||
            (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x3000 && cp <= 0x303F) ||
            (cp >= 0xFF00 && cp <= 0xFFEF))
            return true;
    }
    return false;
}

namespace {
std::string cjkFamily(const std::string& s) {
    bool kana = false, hangul = false;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = nextCodePoint(s, i);
        if (cp >= 0x3040 && cp <= 0x30FF) kana = true;
        if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF)) hangul = true;
    }
    // Ideographs alone do not tell the language, so the other scripts decide: Hangul wins over
    // kana, and text with neither gets the simplified Chinese family.
    return hangul ? "Noto Sans CJK KR" : kana ? "Noto Sans CJK JP" : "Noto Sans CJK SC";
}

FontFace match(const std::string& family) {
    static std::map<std::string, FontFace> cache;
    if (auto it = cache.find(family); it != cache.end()) return it->second;
    FontFace face;
    if (FcInit()) {
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // fontconfig expects both substitutions before a match. The match is the closest font, so
        // an unknown family usually yields another font, not a failure.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        if (FcPattern* m = FcFontMatch(nullptr, pat, &res)) {
            FcChar8* file = nullptr;
            // The string belongs to the pattern `m`, so it is copied into the face before `m` is
            // destroyed.
            if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch)
                face.file = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(m, FC_INDEX, 0, &face.index);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(pat);
    }
    if (face.file.empty()) log::error("no font found for family \"{}\"", family);
    cache[family] = face;
    return face;
}
} // namespace

FontFace findFont(const std::string& family, const std::string& sample) {
    std::string fam = family.empty() ? kDefaultFamily : family;
    // A string is drawn in a single font, so one CJK character switches all of it. A family that
    // already names CJK is the caller's choice and stays.
    if (hasCJK(sample) && fam.find("CJK") == std::string::npos) fam = cjkFamily(sample);
    return match(fam);
}

Image render(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth,
             int horizontalAlign) {
    Image img;
    if (utf8.empty() || pixelSize <= 0) return img;
    TTF_Font* font = openFont(findFont(family, utf8), pixelSize);
    if (!font) return img;
    // The open font is shared and keeps its last alignment, so this is set before each rendering.
    TTF_SetFontWrappedAlign(font, horizontalAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : horizontalAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_LEFT);
    // The glyphs are white, and no colour enters here or in the TextCache key. A wrap width of 0
    // breaks lines at newlines only.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (!s) return img;
    img.texture = Texture::fromSurface(s);
    img.width = s->w;
    img.height = s->h;
    SDL_FreeSurface(s);
    return img;
}

Vec2 measure(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth) {
    if (utf8.empty() || pixelSize <= 0) return {};
    TTF_Font* font = openFont(findFont(family, utf8), pixelSize);
    if (!font) return {};
    // Line by line: SDL_ttf measures one line at a time.
    float w = 0, h = 0;
    int lineH = TTF_FontLineSkip(font);
    size_t start = 0;
    // The `<=` lets a trailing newline count: "a\n" measures as two lines, the second one empty.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        std::string line =
            utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int lw = 0, lh = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &lw, &lh);
        int rows = 1;
        // Rounds up by width alone, not by words: 250 pixels at a wrap width of 100 make (250 +
        // 99) / 100 = 3 rows, and the width is reported as 100. An empty line still takes one row.
        if (wrapWidth > 0 && lw > wrapWidth) rows = (lw + wrapWidth - 1) / wrapWidth;
        w = std::max(w, static_cast<float>(wrapWidth > 0 ? std::min(lw, wrapWidth) : lw));
        h += static_cast<float>(rows * lineH);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {w, h};
}

} // namespace text

// Holds one picture: the next call with other arguments replaces what the returned reference
// shows.
const text::Image& TextCache::get(const std::string& utf8, const std::string& family, int pixelSize,
                                  int wrapWidth, int horizontalAlign) {
    // The separator keeps neighbouring numbers from running together (1 and 23 against 12 and 3).
    // The text goes last, being the part with free content.
    std::string key = family + '\x1f' + std::to_string(pixelSize) + '\x1f' +
                      std::to_string(wrapWidth) + '\x1f' + std::to_string(horizontalAlign) +
                      '\x1f' + utf8;
    // The second test renders again when the renderer that made the texture is gone, though the
    // text is the same.
    if (key != key_ || (img_.texture && !img_.texture->sdl())) {
        key_ = std::move(key);
        img_ = text::render(utf8, family, pixelSize, wrapWidth, horizontalAlign);
    }
    return img_;
}

} // namespace engine
