// svgcheck: loads every SVG under the given folders the way the game does (SDL2_image, which
// rasterises with nanosvg), rejects what nanosvg would silently drop and what the strict SVG
// readers (librsvg, browsers) refuse although nanosvg draws it, and writes a labelled contact
// sheet so art can be looked at in one picture.
//
//   svgcheck [--sheet FILE.png] [FOLDER...]      (default folder: content/sprites)
//
// Exit code 0 when every file is fine, 1 when any file has a problem (each is listed).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// name, w and h come from the path and the file's text. full stays null when the text check or the
// load fails; main frees it after the sheet is written, so copies of a Sprite share a pointer they
// do not own.
struct Sprite {
    std::string name;
    SDL_Surface* full = nullptr; // rasterised at the file's own size
    int w = 0;
    int h = 0;
};

// nanosvg ignores these (or we chose not to rely on them): art using them renders wrong.
const char* const kForbidden[] = {"<filter", "<mask",   "<clippath", "<pattern",       "<text",
                                  "<style",  "<use",    "<image",    "<foreignobject", "<symbol",
                                  "href=",   "<marker", "class="};

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // above 127 can have as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool attr(const std::string& tag, const char* name, std::string& out) {
    // The whitespace in front keeps width from matching inside stroke-width. Values have to be in
    // double quotes, and out is left alone when the attribute is missing.
    std::regex re(std::string("\\s") + name + "\\s*=\\s*\"([^\"]*)\"");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return false;
    out = m[1];
    return true;
}

// The file as the strict readers take it: well-formed XML, no attribute given twice on one
// element (nanosvg quietly takes the last, librsvg and browsers refuse the file), and every
// url(#id) or href="#id" naming an element that has that id.
void checkXml(const std::string& text, std::vector<std::string>& bad) {
    // Named before parsing: the XML parser refuses the file for it with a vaguer message.
    static const std::regex tagRe(
        "<([A-Za-z][\\w:.-]*)((?:\\s+[^\\s=>/]+\\s*=\\s*(?:\"[^\"]*\"|'[^']*'))*)\\s*/?>");
    static const std::regex attrRe("([^\\s=>/]+)\\s*=\\s*(?:\"[^\"]*\"|'[^']*')");
    bool twice = false;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), tagRe);
         m != std::sregex_iterator(); ++m) {
        const std::string attrs = (*m)[2];
        std::set<std::string> seen;
        for (auto a = std::sregex_iterator(attrs.begin(), attrs.end(), attrRe);
             a != std::sregex_iterator(); ++a)
            if (!seen.insert((*a)[1]).second) {
                bad.push_back("<" + (*m)[1].str() + "> sets " + (*a)[1].str() +
                              " twice (strict SVG readers refuse the file)");
                twice = true;
            }
    }
    if (twice) return;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        bad.push_back(std::string("not well-formed XML: ") + doc.ErrorStr());
        return;
    }
    static const std::regex urlRe("url\\(\\s*['\"]?#([^)'\"\\s]+)");
    std::set<std::string> ids;
    std::vector<std::pair<std::string, std::string>> refs; // (id, element that refers)
    std::vector<const tinyxml2::XMLElement*> stack{doc.RootElement()};
    while (!stack.empty()) {
        const tinyxml2::XMLElement* e = stack.back();
        stack.pop_back();
        if (!e) continue;
        std::set<std::string> seen;
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            const std::string name = a->Name(), value = a->Value();
            if (!seen.insert(name).second)
                bad.push_back("<" + std::string(e->Name()) + "> sets " + name +
                              " twice (strict SVG readers refuse the file)");
            if (name == "id") ids.insert(value);
            if ((name == "href" || name == "xlink:href") && !value.empty() && value[0] == '#')
                refs.emplace_back(value.substr(1), e->Name());
            for (auto m = std::sregex_iterator(value.begin(), value.end(), urlRe);
                 m != std::sregex_iterator(); ++m)
                refs.emplace_back((*m)[1].str(), e->Name());
        }
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            stack.push_back(c);
    }
    for (auto& [id, by] : refs)
        if (!ids.count(id))
            bad.push_back("<" + by + "> refers to #" + id + ", which no element has as its id");
}

// Checks the text of one file; returns the problems found (empty when fine).
std::vector<std::string> checkText(const std::string& text, int& w, int& h) {
    std::vector<std::string> bad;
    checkXml(text, bad);
    std::string low = lower(text);
    for (const char* f : kForbidden)
        if (low.find(f) != std::string::npos) bad.push_back(std::string("uses ") + f);
    // nanosvg reads unitless gradient coordinates as user-space pixels even in the default
    // objectBoundingBox units, so "0..1" gradients collapse to one colour: demand percentages.
    static const std::regex gradRe("<(linear|radial)gradient[^>]*>", std::regex::icase);
    static const std::regex coordRe("\\s(x1|y1|x2|y2|cx|cy|r|fx|fy)\\s*=\\s*\"([^\"]*)\"");
    for (auto g = std::sregex_iterator(text.begin(), text.end(), gradRe);
         g != std::sregex_iterator(); ++g) {
        std::string gt = g->str();
        if (gt.find("userSpaceOnUse") != std::string::npos) continue;
        for (auto c = std::sregex_iterator(gt.begin(), gt.end(), coordRe);
             c != std::sregex_iterator(); ++c)
            if ((*c)[2].str().empty() || (*c)[2].str().back() != '%') {
                bad.push_back("gradient " + (*c)[1].str() + "=\"" + (*c)[2].str() +
                              "\" needs a percentage (or gradientUnits=\"userSpaceOnUse\")");
                break;
            }
    }
    auto open = text.find("<svg");
    auto close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos) {
        bad.push_back("no <svg> element");
        return bad;
    }
    std::string tag = text.substr(open, close - open);
    std::string sw, sh, vb;
    if (!attr(tag, "width", sw)) bad.push_back("<svg> has no width");
    if (!attr(tag, "height", sh)) bad.push_back("<svg> has no height");
    if (!attr(tag, "viewBox", vb)) bad.push_back("<svg> has no viewBox");
    if (!bad.empty()) return bad;
    try {
        w = static_cast<int>(std::ceil(std::stod(sw)));
        h = static_cast<int>(std::ceil(std::stod(sh)));
    } catch (const std::exception&) {
        bad.push_back("width/height are not plain numbers (use px values)");
        return bad;
    }
    if (sw.find_first_not_of("0123456789.") != std::string::npos ||
        sh.find_first_not_of("0123456789.") != std::string::npos)
        bad.push_back("width/height must be plain pixel numbers, got \"" + sw + "\" x \"" + sh +
                      "\"");
    std::istringstream vs(vb);
    double vx, vy, vw, vh;
    if (!(vs >> vx >> vy >> vw >> vh) || vw <= 0 || vh <= 0)
        bad.push_back("viewBox \"" + vb + "\" is not four numbers with positive size");
    else if (std::abs(vw * h - vh * w) > 0.01 * vw * h)
        bad.push_back("viewBox aspect differs from width/height (art would be squashed)");
    return bad;
}

bool hasInk(SDL_Surface* s) {
    // RGBA32 puts alpha in the fourth byte of a pixel on either byte order, which the + 3 below
    // relies on. Rows are stepped by pitch, as they may be padded.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return false;
    bool ink = false;
    auto* px = static_cast<const Uint8*>(c->pixels);
    for (int y = 0; y < c->h && !ink; ++y)
        for (int x = 0; x < c->w; ++x)
            if (px[y * c->pitch + x * 4 + 3] != 0) {
                ink = true;
                break;
            }
    SDL_FreeSurface(c);
    return ink;
}

// Returns null when the file cannot be opened or rasterised; otherwise the caller frees the
// surface. IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here.
SDL_Surface* loadSized(const fs::path& p, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(p.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

void fillChecker(SDL_Surface* sheet, SDL_Rect r) {
    const int k = 8;
    for (int y = r.y; y < r.y + r.h; y += k)
        for (int x = r.x; x < r.x + r.w; x += k) {
            SDL_Rect c{x, y, std::min(k, r.x + r.w - x), std::min(k, r.y + r.h - y)};
            bool odd = ((x - r.x) / k + (y - r.y) / k) % 2;
            SDL_FillRect(sheet, &c,
                         odd ? SDL_MapRGB(sheet->format, 200, 200, 200)
                             : SDL_MapRGB(sheet->format, 236, 236, 236));
        }
}

void label(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{30, 30, 40, 255});
    if (!t) return;
    SDL_Rect d{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, sheet, &d);
    SDL_FreeSurface(t);
}

// Big pictures (backgrounds) get wide cells, everything else small square ones.
bool writeSheet(const std::vector<fs::path>& files, const std::vector<Sprite>& sprites,
                const std::string& out) {
    const int sheetW = 1340, pad = 10, labelH = 30;
    const int bigW = 430, bigH = 242, smallW = 154, smallH = 128;
    // With neither font found the pointer stays null, label() does nothing and the sheet is
    // written without captions.
    TTF_Font* font = nullptr;
    for (const char* f :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"})
        if ((font = TTF_OpenFont(f, 11))) break;

    struct Cell {
        size_t i;
        SDL_Rect r;
    };
    // Cells are laid out before anything is drawn, because the surface needs the final height.
    std::vector<Cell> cells;
    int x = pad, y = pad, rowH = 0;
    bool lastBig = true;
    for (size_t i = 0; i < sprites.size(); ++i) {
        bool big = sprites[i].w >= 800;
        int cw = big ? bigW : smallW, ch = big ? bigH : smallH;
        // A row breaks when the next cell would pass the right margin or when wide and small cells
        // would mix. That gives 3 wide cells (10 + 2 * 440 + 430 = 1320) or 8 small ones (10 + 7 *
        // 164 + 154 = 1312) within 1330.
        if (x + cw > sheetW - pad || (big != lastBig && x > pad)) {
            x = pad;
            y += rowH + labelH + pad;
            rowH = 0;
        }
        cells.push_back({i, SDL_Rect{x, y, cw, ch}});
        x += cw + pad;
        rowH = std::max(rowH, ch);
        lastBig = big;
    }
    int sheetH = y + rowH + labelH + pad;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 250, 250, 250));
    for (const Cell& c : cells) {
        const Sprite& s = sprites[c.i];
        fillChecker(sheet, c.r);
        // Rasterised again at the cell's size less a 4 pixel margin on each side, which stays
        // sharper than scaling s.full. Files that failed the checks are tried as well; if nothing
        // loads, the bare checkerboard remains.
        SDL_Surface* img = loadSized(files[c.i], c.r.w - 8, c.r.h - 8);
        if (img) {
            SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
            SDL_Rect d{c.r.x + (c.r.w - img->w) / 2, c.r.y + (c.r.h - img->h) / 2, img->w, img->h};
            SDL_BlitSurface(img, nullptr, sheet, &d);
            SDL_FreeSurface(img);
        }
        label(sheet, font, s.name, c.r.x, c.r.y + c.r.h + 1);
        label(sheet, font, std::to_string(s.w) + " x " + std::to_string(s.h) + " px", c.r.x,
              c.r.y + c.r.h + 14);
    }
    bool ok = IMG_SavePNG(sheet, out.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "svgcheck: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string sheetPath;
    std::vector<fs::path> roots;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sheet" && i + 1 < argc)
            sheetPath = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::printf("usage: svgcheck [--sheet FILE.png] [FOLDER...]\n");
            return 0;
        } else
            roots.emplace_back(a);
    }
    if (roots.empty()) roots.emplace_back("content/sprites");

    std::vector<fs::path> files;
    for (const fs::path& r : roots) {
        std::error_code ec;
        if (!fs::is_directory(r, ec)) {
            std::fprintf(stderr, "svgcheck: %s is not a folder\n", r.string().c_str());
            return 1;
        }
        for (const auto& e : fs::recursive_directory_iterator(r))
            if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting keeps the messages and the sheet the same
    // from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "svgcheck: no .svg files found\n");
        return 1;
    }

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // No subsystem is needed, as surfaces and image loading work without video.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "svgcheck: SDL init failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    int failed = 0;
    std::vector<Sprite> sprites;
    for (const fs::path& p : files) {
        Sprite s;
        s.name = p.lexically_relative(roots.front()).string();
        // A file outside the first folder gets a relative path that starts with .., and its full
        // path is clearer as a label.
        if (s.name.empty() || s.name.rfind("..", 0) == 0) s.name = p.string();
        std::ifstream in(p, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        std::vector<std::string> bad = checkText(buf.str(), s.w, s.h);
        if (bad.empty()) {
            s.full = IMG_Load(p.string().c_str());
            if (!s.full)
                bad.push_back(std::string("SDL_image cannot load it: ") + IMG_GetError());
            else if (s.full->w != s.w || s.full->h != s.h)
                bad.push_back("rasterised as " + std::to_string(s.full->w) + "x" +
                              std::to_string(s.full->h) + ", expected " + std::to_string(s.w) +
                              "x" + std::to_string(s.h));
            else if (!hasInk(s.full))
                bad.push_back("renders fully transparent");
        }
        for (const std::string& b : bad)
            std::fprintf(stderr, "%s: %s\n", p.string().c_str(), b.c_str());
        failed += bad.empty() ? 0 : 1;
        // Added even when the file has problems, since writeSheet pairs sprites and files by
        // index.
        sprites.push_back(s);
    }
    std::printf("svgcheck: %zu files, %d with problems\n", files.size(), failed);

    bool sheetOk = sheetPath.empty() || writeSheet(files, sprites, sheetPath);
    if (!sheetPath.empty() && sheetOk)
        std::printf("svgcheck: contact sheet %s\n", sheetPath.c_str());
    for (Sprite& s : sprites)
        if (s.full) SDL_FreeSurface(s.full);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    // A sheet that cannot be written fails the run too, even when every file is fine.
    return failed == 0 && sheetOk ? 0 : 1;
}
