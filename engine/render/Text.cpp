#include "engine/render/Text.h"

#include <algorithm>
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

namespace {

bool isCJKChar(uint32_t cp) {
    return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
           (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) ||
           (cp >= 0xF900 && cp <= 0xFAFF);
}
// CJK punctuation (and full-width forms) stays with the character before it.
bool isCJKPunct(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// A piece that is never broken, with the spaces that stand before it.
struct Atom {
    std::string space, word;
};

std::vector<Atom> atomsOf(const std::string& line) {
    std::vector<Atom> out;
    std::string space;
    bool open = false; // the last atom may still grow (a word of letters, not a CJK character)
    for (size_t i = 0; i < line.size();) {
        const size_t from = i;
        const uint32_t cp = nextCodePoint(line, i);
        const std::string ch = line.substr(from, i - from);
        if (cp == ' ' || cp == '\t') {
            space += ch;
            open = false;
            continue;
        }
        const bool cjk = isCJKChar(cp);
        if (!out.empty() && space.empty() && (isCJKPunct(cp) || (open && !cjk))) {
            out.back().word += ch;
            open = !cjk && !isCJKPunct(cp);
            continue;
        }
        out.push_back({std::move(space), ch});
        space.clear();
        open = !cjk;
    }
    return out;
}

int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) s += '\n';
        s += lines[i];
    }
    return s;
}

} // namespace

Layout layout(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth) {
    Layout out;
    if (utf8.empty() || pixelSize <= 0) return out;
    TTF_Font* font = openFont(findFont(family, utf8), pixelSize);
    if (!font) return out;
    auto put = [&](std::string line) {
        out.width = std::max(out.width, static_cast<float>(widthOf(font, line)));
        out.lines.push_back(std::move(line));
    };
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        std::string para =
            utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapWidth <= 0 || widthOf(font, para) <= wrapWidth) {
            put(std::move(para));
        } else {
            std::string line;
            for (Atom& a : atomsOf(para)) {
                if (line.empty()) {
                    line = a.space + a.word; // leading spaces of the paragraph stay
                } else if (std::string next = line + a.space + a.word;
                           widthOf(font, next) <= wrapWidth) {
                    line = std::move(next);
                    continue;
                } else {
                    put(std::move(line));
                    line = a.word;
                }
                if (widthOf(font, line) > wrapWidth) out.wordTooWide = true;
            }
            put(std::move(line));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    out.height = static_cast<float>(out.lines.size() * TTF_FontLineSkip(font));
    return out;
}

Image render(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth,
             int horizontalAlign) {
    Image img;
    if (utf8.empty() || pixelSize <= 0) return img;
    TTF_Font* font = openFont(findFont(family, utf8), pixelSize);
    if (!font) return img;
    TTF_SetFontWrappedAlign(font, horizontalAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : horizontalAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_LEFT);
    // Our own breaks between words; SDL_ttf then splits at the newlines only.
    const std::string lines =
        wrapWidth > 0 ? joined(layout(utf8, family, pixelSize, wrapWidth).lines) : utf8;
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return img;
    img.texture = Texture::fromSurface(s);
    img.width = s->w;
    img.height = s->h;
    SDL_FreeSurface(s);
    return img;
}

Vec2 measure(const std::string& utf8, const std::string& family, int pixelSize, int wrapWidth) {
    const Layout l = layout(utf8, family, pixelSize, wrapWidth);
    return {l.width, l.height};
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
