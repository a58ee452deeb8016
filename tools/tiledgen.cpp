// tiledgen: writes what Tiled needs to show our levels by sight, from the engine's own lists,
// so it never drifts from the code:
//   tumbledown.tiled-project   one class per component: its fields, their types and defaults
//   tiled/pieces.tsx           an image collection: each template's picture, pivot at the centre
//   tiled/pictures/NAME.png    those pictures, drawn by the game's renderer at 100 px a unit
//   tiled/templates/NAME.tx    one Tiled object template per game template
//
//   tiledgen [--check] CONTENT_DIR
//
// --check writes nothing: it lists every file that differs from a fresh run and exits 1 when
// any does (pictures are compared by size, the text files byte for byte).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/content/BuildList.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Sizes in drawTemplate multiply by this and the camera divides by it, so both must use the same
// value for the pictures to fit their sprites.
constexpr float kPx = 100; // pixels a world unit, as in the maps

// Shortest decimal that reads back as the same float: stable, readable files.
double tidy(float f) {
    // Going through text drops the digits a float gains when widened: 0.1f as a double would be
    // dumped as 0.10000000149011612, but read back from "0.1" it is dumped as 0.1.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", f);
    return std::strtod(buf, nullptr);
}

// The same seven digits as tidy, kept as text for the XML files, so a number reads alike in the
// project file and in the templates.
std::string tidyText(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", f);
    return buf;
}

std::string hex2(float c) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x",
                  static_cast<int>(std::lround(std::clamp(c, 0.f, 1.f) * 255)));
    return buf;
}

// Tiled writes colours as #aarrggbb.
std::string tiledColor(const engine::Color& c) {
    // Alpha goes first, so opaque red comes out as #ffff0000.
    return "#" + hex2(c.a) + hex2(c.r) + hex2(c.g) + hex2(c.b);
}

// Works on one character at a time, so the ampersand of an entity just written is not escaped
// again. Apostrophes pass unchanged, which is fine because the attributes here are all in double
// quotes.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
        case '&':
            o += "&amp;";
            break;
        case '<':
            o += "&lt;";
            break;
        case '>':
            o += "&gt;";
            break;
        case '"':
            o += "&quot;";
            break;
        default:
            o += c;
        }
    }
    return o;
}

// A field as a Tiled class member: type, propertytype and value; false when Tiled has no
// property kind for it (lists other than of references).
bool member(const engine::FieldInfo& f, const engine::FieldValue* v, ordered_json& out) {
    using engine::FieldType;
    // A local copy, because a list of references is handled below as a single reference while f
    // keeps its real type.
    FieldType t = f.type;
    if (t == FieldType::List) {
        // Returning before out is touched leaves the caller with an empty object to discard.
        if (f.elementType != FieldType::ObjectRef && f.elementType != FieldType::ComponentRef)
            return false;
        t = FieldType::ObjectRef; // an object property sets a one-element list
    }
    out["name"] = f.name;
    // Shared by the two vector cases. With no value, or one of another kind, p keeps its default.
    // A Vec2 is widened with z at 0, and z is written only when n is 3.
    auto vec = [&](int n) {
        out["type"] = "class";
        out["propertytype"] = n == 2 ? "vec2" : "vec3";
        ordered_json val = ordered_json::object();
        engine::Vec3 p;
        if (v) {
            if (auto* a = std::get_if<engine::Vec2>(&v->v)) p = engine::Vec3(*a, 0);
            if (auto* a = std::get_if<engine::Vec3>(&v->v)) p = *a;
        }
        val["x"] = tidy(p.x);
        val["y"] = tidy(p.y);
        if (n == 3) val["z"] = tidy(p.z);
        out["value"] = val;
    };
    switch (t) {
    case FieldType::Bool:
        out["type"] = "bool";
        // This case and the ones below test the held kind before reading it, since std::get throws
        // on a mismatch. A null v or another kind falls back to a plain default, here false.
        out["value"] = v && std::holds_alternative<bool>(v->v) ? std::get<bool>(v->v) : false;
        break;
    case FieldType::Int:
        out["type"] = "int";
        out["value"] = v && std::holds_alternative<int>(v->v) ? std::get<int>(v->v) : 0;
        break;
    case FieldType::Float:
        out["type"] = "float";
        out["value"] = v && std::holds_alternative<float>(v->v) ? tidy(std::get<float>(v->v)) : 0.0;
        break;
    case FieldType::Vec2:
        vec(2);
        break;
    case FieldType::Vec3:
        vec(3);
        break;
    case FieldType::Color:
        out["type"] = "color";
        out["value"] = v && std::holds_alternative<engine::Color>(v->v)
                           ? tiledColor(std::get<engine::Color>(v->v))
                           : "#ffffffff";
        break;
    case FieldType::ObjectRef:
    case FieldType::ComponentRef:
        out["type"] = "object";
        // In Tiled, object id 0 means no object, so references start out unset whatever v holds.
        out["value"] = 0;
        break;
    default: // text and every resource path
        out["type"] = "string";
        out["value"] =
            v && std::holds_alternative<std::string>(v->v) ? std::get<std::string>(v->v) : "";
        break;
    }
    return true;
}

// Every registered component as a Tiled class, with the defaults a fresh one has.
std::string projectFile() {
    auto& reg = engine::ComponentRegistry::global();
    auto names = reg.typeNames();
    std::sort(names.begin(), names.end());
    ordered_json types = ordered_json::array();
    int id = 1;
    for (int n : {2, 3}) {
        ordered_json members = ordered_json::array();
        for (const char* axis : {"x", "y", "z"}) {
            if (n == 2 && std::string(axis) == "z") break;
            members.push_back({{"name", axis}, {"type", "float"}, {"value", 0.0}});
        }
        types.push_back({{"id", id++},
                         {"name", n == 2 ? "vec2" : "vec3"},
                         {"type", "class"},
                         {"members", members}});
    }
    for (auto& name : names) {
        auto fields = reg.fields(name);
        if (fields.empty()) continue;
        engine::Engine scratch;
        std::unique_ptr<engine::Component> fresh = reg.create(name);
        ordered_json members = ordered_json::array();
        for (auto* f : fields) {
            engine::FieldValue v;
            if (fresh) v = f->get(*fresh);
            ordered_json m;
            if (member(*f, fresh ? &v : nullptr, m)) members.push_back(m);
        }
        types.push_back({{"id", id++}, {"name", name}, {"type", "class"}, {"members", members}});
    }
    // "Play this map" (F5): saves the open map and plays it in the game, through `make
    // play-map` in the repository above the content folder (it builds the game first).
    ordered_json play = {{"arguments", "-s -C %projectpath/.. play-map MAP=%mapfile"},
                         {"command", "make"},
                         {"enabled", true},
                         {"name", "Play this map"},
                         {"saveBeforeExecute", true},
                         {"shortcut", "F5"},
                         {"showOutput", true},
                         {"workingDirectory", "%projectpath/.."}};
    ordered_json p = {{"automappingRulesFile", ""},     {"commands", ordered_json::array({play})},
                      {"extensionsPath", "extensions"}, {"folders", {"."}},
                      {"objectTypesFile", ""},          {"propertyTypes", types}};
    return p.dump(4) + "\n";
}

std::vector<std::string> templatesUnder(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") {
            std::string rel = e.path().lexically_relative(dir).string();
            // The 5 is the length of ".json": "props/crate.json" becomes "props/crate", the path
            // form used for instantiate and for naming the outputs.
            out.push_back(rel.substr(0, rel.size() - 5));
        }
    // Directory iteration has no set order, and generate numbers the tiles in the order of this
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

// A null surface means there is no picture, even if w and h are set, so callers test the surface.
// Copies share the one surface and nothing frees it automatically; main does so at the end.
struct Picture {
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr; // ARGB, straight alpha
};

// Draws the template's active sprites with its origin at the centre of the picture: on black,
// then on white; the difference gives each pixel's coverage.
Picture drawTemplate(const std::string& path, const fs::path& tmp) {
    Picture pic;
    float ex = 0, ey = 0;
    {
        // A first engine only to measure: nothing is drawn in it, and the block ends its life
        // before the drawing passes build their own.
        engine::Engine probe;
        engine::Renderer::installOffscreen(probe, 64, 64, false);
        engine::GameObject* o = engine::instantiate(path);
        if (!o) return pic;
        bool any = false;
        for (auto* r : probe.findObjectsOfType<engine::SpriteRenderer>()) {
            if (!r->currentSprite()) continue;
            engine::Rect b = r->bounds();
            // Keeps the largest distance from the origin to either side, not the width of the
            // bounds, so that the origin stays in the middle. Bounds from -0.2 to 1.0 give ex =
            // 1.0 and a picture 200 pixels wide, with empty space on the left.
            ex = std::max({ex, std::fabs(b.min.x), std::fabs(b.max.x)});
            ey = std::max({ey, std::fabs(b.min.y), std::fabs(b.max.y)});
            any = true;
        }
        // Without a sprite to show, the result has no surface, and generate makes a point object
        // of the template.
        if (!any) return pic;
    }
    // The small subtraction absorbs float error: an extent that comes to 64.00001 pixels stays 64
    // instead of rounding up to 65. The lower limit of 1 keeps a flat sprite from asking for an
    // empty surface.
    pic.w = std::max(1, static_cast<int>(std::ceil(2 * ex * kPx - 1e-3f)));
    pic.h = std::max(1, static_cast<int>(std::ceil(2 * ey * kPx - 1e-3f)));
    SDL_Surface* shots[2] = {nullptr, nullptr};
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass gets a new engine and a new instance of the template, so the two shots differ
        // only in the background colour.
        engine::Engine eng;
        engine::Screen::setSize(pic.w, pic.h);
        auto& r = engine::Renderer::installOffscreen(eng, pic.w, pic.h, false);
        auto* cam = eng.createObject("Camera")->addComponent<engine::Camera>();
        cam->gameObject()->setTag("MainCamera");
        cam->gameObject()->setPosition({0, 0, -10});
        // Half the picture's height in world units: 200 pixels give 1.0, so the view spans 2 units
        // at 100 pixels each. With the camera at x 0 and y 0, the world origin lands in the
        // centre.
        cam->orthographicSize = pic.h / (2 * kPx);
        cam->backgroundColor = pass == 0 ? engine::Color::black() : engine::Color::white();
        engine::instantiate(path);
        r.drawFrame(false);
        // The two file names are reused for each template, so a shot must be loaded before the
        // next template is drawn.
        fs::path f = tmp / ("pass" + std::to_string(pass) + ".png");
        r.savePNG(f.string());
        SDL_Surface* s = IMG_Load(f.string().c_str());
        // Converting to one known format lets the loop below read the channels by fixed shifts.
        shots[pass] = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
    }
    if (!shots[0] || !shots[1]) return pic;
    pic.surface = SDL_CreateRGBSurfaceWithFormat(0, pic.w, pic.h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            auto at = [&](SDL_Surface* s) {
                // The pitch counts bytes and may include padding, so it is divided by 4 to step in
                // whole pixels.
                return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            };
            Uint32 b = at(shots[0]), w = at(shots[1]);
            int ch[3], alpha = 0;
            for (int c = 0; c < 3; ++c) {
                int kb = (b >> (16 - 8 * c)) & 255, kw = (w >> (16 - 8 * c)) & 255;
                // With coverage a, black shows a*C and white shows a*C + 255*(1 - a), so their
                // difference is the uncovered part. Half-covered red reads 128,0,0 on black and
                // 255,127,127 on white: the difference is 127 and alpha is 128. Taking the maximum
                // settles small rounding differences between channels.
                alpha = std::max(alpha, 255 - (kw - kb));
                ch[c] = kb;
            }
            // A channel that came out darker on white than on black would push alpha past 255 and
            // spill out of its byte.
            alpha = std::clamp(alpha, 0, 255);
            Uint32 out = static_cast<Uint32>(alpha) << 24;
            for (int c = 0; c < 3; ++c) {
                // The shot on black holds colour already multiplied by coverage, so dividing
                // restores straight alpha: 128 * 255 / 128 is 255 again. Zero alpha skips the
                // division, and the cap catches rounding above 255.
                int v = alpha > 0 ? std::min(255, ch[c] * 255 / alpha) : 0;
                out |= static_cast<Uint32>(v) << (16 - 8 * c);
            }
            static_cast<Uint32*>(pic.surface->pixels)[y * (pic.surface->pitch / 4) + x] = out;
        }
    SDL_FreeSurface(shots[0]);
    SDL_FreeSurface(shots[1]);
    return pic;
}

// The values a template's JSON sets on its root components, as class properties of the .tx:
// a placed object then shows them in Tiled's property panel.
std::string templateProperties(const std::string& path, const std::string& indent) {
    auto doc = engine::resources().loadTemplate(path);
    // An empty string means there is nothing to write, and generate then leaves out the properties
    // element.
    if (!doc->ok() || !doc->json.contains("components")) return "";
    engine::Engine scratch;
    // Values are read from a live instance instead of from the JSON, so they come out as the
    // engine holds them. The JSON only decides which components and fields are listed.
    engine::GameObject* o = engine::instantiate(path);
    if (!o) return "";
    auto& reg = engine::ComponentRegistry::global();
    std::set<std::string> seen;
    std::string out;
    for (auto& c : doc->json["components"]) {
        if (!c.contains("type") || !c["type"].is_string() || !c.contains("fields")) continue;
        std::string type = c["type"].get<std::string>();
        engine::Component* comp = o->getComponentByName(type);
        // The lookup is by type name and the property is named after the type, so a repeated type
        // is written only once, from its first entry with fields.
        if (!comp || !seen.insert(type).second) continue;
        std::string members;
        for (auto& [name, _] : c["fields"].items()) {
            const engine::FieldInfo* f = reg.field(type, name);
            // Names in the JSON that the registry does not know as fields are passed over.
            if (!f) continue;
            engine::FieldValue v = f->get(*comp);
            ordered_json m;
            // References, and lists of them, come out of member as "object" with id 0, which would
            // say nothing about the template, so they are dropped.
            if (!member(*f, &v, m) || m["type"] == "object") continue;
            std::string in = indent + "    ";
            // Vectors are classes in Tiled, so their axes go one level deeper as properties of
            // their own, instead of into a value attribute.
            if (m["type"] == "class") {
                members += in + "<property name=\"" + name + "\" type=\"class\" propertytype=\"" +
                           m["propertytype"].get<std::string>() + "\">\n" + in + " <properties>\n";
                for (auto& [axis, val] : m["value"].items())
                    members += in + "  <property name=\"" + axis + "\" type=\"float\" value=\"" +
                               tidyText(static_cast<float>(val.get<double>())) + "\"/>\n";
                members += in + " </properties>\n" + in + "</property>\n";
                continue;
            }
            // Each kind needs its own text: strings go without JSON quotes, floats in seven
            // digits, and whole numbers as dumped.
            std::string value = m["value"].is_string() ? m["value"].get<std::string>()
                                : m["value"].is_boolean()
                                    ? (m["value"].get<bool>() ? "true" : "false")
                                : m["value"].is_number_float()
                                    ? tidyText(static_cast<float>(m["value"].get<double>()))
                                    : m["value"].dump();
            std::string kind = m["type"].get<std::string>();
            members += in + "<property name=\"" + name + "\"" +
                       (kind == "string" ? "" : " type=\"" + kind + "\"") + " value=\"" +
                       xmlEscape(value) + "\"/>\n";
        }
        if (members.empty()) continue;
        // The propertytype must equal the class name that projectFile writes for this component,
        // or Tiled cannot match the two.
        out += indent + "  <property name=\"" + type + "\" type=\"class\" propertytype=\"" + type +
               "\">\n" + indent + "   <properties>\n" + members + indent + "   </properties>\n" +
               indent + "  </property>\n";
    }
    return out.empty() ? "" : indent + " <properties>\n" + out + indent + " </properties>\n";
}

// The whole result is held in memory, so main can either compare it or write it from the same
// data. The maps are sorted by path, which gives reports a steady order.
struct Output {
    std::map<std::string, std::string> texts; // path under the content folder -> text
    std::map<std::string, Picture> pictures;  // path -> picture
};

Output generate(const fs::path& content, const fs::path& tmp) {
    Output out;
    out.texts["tumbledown.tiled-project"] = projectFile();
    engine::ErrorList errors;
    engine::BuildList bl = engine::loadBuildList(errors);
    // Has to come before the loop, since drawTemplate renders sprites whose stacking depends on
    // the layers.
    engine::Renderer::setSortingLayers(bl.sortingLayers);

    std::string tiles;
    int tileId = 0, maxW = 1, maxH = 1;
    for (auto& path : templatesUnder(content / "templates")) {
        Picture pic = drawTemplate(path, tmp);
        std::string name = fs::path(path).filename().string();
        // The template file sits under tiled/templates, so it climbs one level for each folder in
        // its path plus one. "props/crate" gives 2 and "../../pieces.tsx", which leads to
        // tiled/pieces.tsx.
        int depth = static_cast<int>(std::count(path.begin(), path.end(), '/')) + 1;
        std::string up;
        for (int i = 0; i < depth; ++i)
            up += "../";
        std::string tx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n";
        // The name is only the last part of the path, while the type carries the full path, which
        // keeps templates of the same name in different folders apart.
        std::string object =
            " <object name=\"" + xmlEscape(name) + "\" type=\"" + xmlEscape(path) + "\"";
        if (pic.surface) {
            std::string png = "tiled/pictures/" + path + ".png";
            // Only templates with a picture take a tile id, so ids run from 0 without gaps. A new
            // template can therefore shift the ids of those sorted after it.
            tiles += " <tile id=\"" + std::to_string(tileId) + "\" type=\"" + xmlEscape(path) +
                     "\">\n  <image width=\"" + std::to_string(pic.w) + "\" height=\"" +
                     std::to_string(pic.h) + "\" source=\"pictures/" + xmlEscape(path) +
                     ".png\"/>\n </tile>\n";
            maxW = std::max(maxW, pic.w);
            maxH = std::max(maxH, pic.h);
            tx += " <tileset firstgid=\"1\" source=\"" + up + "pieces.tsx\"/>\n";
            // A gid is the tile id plus the tileset's firstgid, which is 1 above: tile 0 becomes
            // gid 1. Gid 0 means no tile in Tiled.
            object += " gid=\"" + std::to_string(tileId + 1) + "\" width=\"" +
                      std::to_string(pic.w) + "\" height=\"" + std::to_string(pic.h) + "\"";
            // Copies the pointer and not the pixels; from here the surface belongs to the Output.
            out.pictures[png] = pic;
            ++tileId;
        }
        std::string props = templateProperties(path, " ");
        // An object with a tile can close its own tag when it has no properties. One without a
        // picture needs a body in any case, to hold the point element.
        if (pic.surface)
            tx += props.empty() ? object + "/>\n" : object + ">\n" + props + " </object>\n";
        else
            tx += object + ">\n" + props + "  <point/>\n </object>\n";
        tx += "</template>\n";
        out.texts["tiled/templates/" + path + ".tx"] = tx;
    }
    // Built after the loop because the header needs the final count and the largest picture size.
    // Zero columns is how Tiled marks a collection of separate images.
    out.texts["tiled/pieces.tsx"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"pieces\" tilewidth=\"" +
        std::to_string(maxW) + "\" tileheight=\"" + std::to_string(maxH) + "\" tilecount=\"" +
        std::to_string(tileId) +
        "\" columns=\"0\">\n"
        " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n" +
        tiles + "</tileset>\n";
    return out;
}

std::string readAll(const fs::path& p) {
    // Binary mode keeps line endings as they are on disk, so the comparison really is byte for
    // byte.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string dir;
    // The flag may stand before or after the folder; if several folders are given, the last one
    // counts.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            dir = a;
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: tiledgen [--check] CONTENT_DIR\n");
        // Wrong usage exits with 2, so a script can tell it from the 1 that --check gives for
        // outdated files.
        return 2;
    }
    // Set before any engine is created, so SDL can run without a display, for example on a build
    // server.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    fs::path content = fs::absolute(dir);
    // Must precede generate, which loads the build list and the templates through these resources.
    engine::resources().setRoot(content.string());
    // The process id keeps runs at the same time from overwriting each other's shots.
    fs::path tmp = fs::temp_directory_path() / ("tiledgen-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    Output out = generate(content, tmp);
    // The finished pictures are in memory by now, so the shots are no longer needed.
    fs::remove_all(tmp);

    int differ = 0;
    if (check) {
        // Prints one line for each problem and counts it; the count decides the summary and the
        // exit code.
        auto stale = [&](const std::string& what) {
            std::printf("%s\n", what.c_str());
            ++differ;
        };
        for (auto& [path, text] : out.texts)
            if (!fs::exists(content / path))
                stale(path + ": missing");
            else if (readAll(content / path) != text)
                stale(path + ": differs from a fresh run");
        for (auto& [path, pic] : out.pictures) {
            SDL_Surface* s = IMG_Load((content / path).string().c_str());
            if (!s)
                stale(path + ": missing");
            else if (s->w != pic.w || s->h != pic.h)
                stale(path + ": " + std::to_string(s->w) + " x " + std::to_string(s->h) +
                      " px, a fresh run draws " + std::to_string(pic.w) + " x " +
                      std::to_string(pic.h));
            if (s) SDL_FreeSurface(s);
        }
        // Left over from templates that are gone.
        for (const char* sub : {"tiled/templates", "tiled/pictures"})
            if (fs::is_directory(content / sub))
                for (auto& e : fs::recursive_directory_iterator(content / sub)) {
                    // Made relative to the content folder because the keys of both maps are
                    // written that way.
                    std::string rel = e.path().lexically_relative(content).string();
                    if (e.is_regular_file() && !out.texts.count(rel) && !out.pictures.count(rel))
                        stale(rel + ": no template makes it any more");
                }
        if (differ)
            std::printf("tiledgen: %d file%s out of date; run tiledgen %s\n", differ,
                        differ == 1 ? "" : "s", dir.c_str());
    } else {
        // Clearing both folders removes the files of deleted templates, which --check would
        // otherwise report as left over. It happens only after generate has finished, and the
        // project file and pieces.tsx are simply overwritten.
        fs::remove_all(content / "tiled/templates");
        fs::remove_all(content / "tiled/pictures");
        for (auto& [path, text] : out.texts) {
            // Template paths may contain folders, which are gone after the clearing above.
            fs::create_directories((content / path).parent_path());
            std::ofstream(content / path, std::ios::binary) << text;
        }
        for (auto& [path, pic] : out.pictures) {
            fs::create_directories((content / path).parent_path());
            IMG_SavePNG(pic.surface, (content / path).string().c_str());
        }
        std::printf("tiledgen: wrote %zu files under %s\n", out.texts.size() + out.pictures.size(),
                    content.string().c_str());
    }
    // The surfaces have no other owner, so they are freed here in both modes, after their last
    // use.
    for (auto& [path, pic] : out.pictures)
        SDL_FreeSurface(pic.surface);
    // Writing never raises the count, so that mode ends with 0.
    return differ ? 1 : 0;
}
