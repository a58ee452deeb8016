// Every kind of bad content gives one clear message naming the file, the object and the field.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Loader.h"
#include "engine/content/TiledScene.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace contenttest;
namespace fs = std::filesystem;

namespace {

// Wraps object entries, separated by commas, in one object layer of a valid map of 10 by 8 tiles,
// 1000 by 800 pixels. The frame itself is in order, so a fault can only come from the objects. An
// empty string gives a map with no objects.
std::string map(const std::string& objects) {
    return R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 10,
 "height": 8, "tilewidth": 100, "tileheight": 100, "layers": [{"id": 1, "name": "O",
 "type": "objectgroup", "objects": [)" +
           objects + "]}]}";
}

// Builds the text as a map or a template and returns the messages. The path given to parseJsonDoc
// is no real file: it only has to appear in the messages. Parse errors come out the same way as
// build errors, because parsing gets no error list of its own and the builder does. The result is
// checked here too: a bad map must stage no roots and a bad template must yield null, so nothing
// half built is handed on.
std::string errorsOf(bool isMap, const std::string& text) {
    Engine scratch;
    ErrorList errors;
    BuildList bl;
    // The builder takes its known tags from this list; that is how the misspelt \"eggs\" can be
    // told from \"egg\".
    bl.tags = {"egg", "wood"};
    content::Builder b(scratch, errors, &bl);
    auto doc = parseJsonDoc(text, isMap ? "scenes/t.tmj" : "templates/t.json");
    if (isMap) {
        content::StagedScene staged;
        EXPECT_FALSE(content::buildTiledScene(*doc, b, staged));
        EXPECT_TRUE(staged.roots.empty());
    } else {
        EXPECT_EQ(b.buildTemplateDoc(*doc, "t", nullptr), nullptr);
    }
    return errors.text();
}

// `message` need only be a part of the text that comes back, so a case may leave out the file or
// the object where another case already covers it. `what` names the case when it fails.
struct Case {
    const char* what;
    bool isMap;
    std::string text;
    const char* message;
};

} // namespace

TEST(BadInputTest, EachKindOfBadInputNamesFileObjectAndField) {
    // Held to the end of the test, since cases name templates such as egg and twin that their own
    // text does not define.
    FixtureRoot root;
    const Case cases[] = {
        {"malformed JSON", false, "{\n  \"name\": \"x\",\n  oops\n}",
         "templates/t.json: malformed JSON at line 3, column 3: syntax error"},
        {"malformed map", true, "{\"layers\": [}",
         "scenes/t.tmj: malformed JSON at line 1, column 13"},
        {"unknown template", true,
         map(R"({"id": 3, "name": "E", "type": "nosuch", "x": 0, "y": 0})"),
         "scenes/t.tmj: object 3 \"E\": unknown template \"nosuch\""},
        {"unknown component", false, R"({"name": "T", "components": [{"type": "Nope"}]})",
         "templates/t.json: object (root) \"T\": unknown component \"Nope\""},
        {"unknown field in a template", false,
         R"({"name": "T", "children": [{"name": "K", "components": [{"type": "BodyProbe",
             "fields": {"speed": 1}}]}]})",
         "templates/t.json: object K \"K\": unknown field \"speed\" of BodyProbe"},
        {"unknown field in a map", true,
         map(R"({"id": 4, "name": "E", "type": "egg", "x": 0, "y": 0,
                 "properties": [{"name": "speed", "type": "float", "value": 1}]})"),
         "scenes/t.tmj: object 4 \"E\": property \"speed\": unknown field"},
        {"wrong type", false,
         R"({"name": "T", "components": [{"type": "BodyProbe", "fields": {"mass": "heavy"}}]})",
         "templates/t.json: object (root) \"T\": field \"mass\" of BodyProbe (float): expected a "
         "number, got string"},
        {"wrong type in a map", true, map(R"({"id": 5, "name": "E", "type": "egg", "x": 0, "y": 0,
                 "properties": [{"name": "count", "type": "float", "value": 1.5}]})"),
         "scenes/t.tmj: object 5 \"E\": field \"count\" of BodyProbe (int): expected a whole "
         "number"},
        {"bad colour", false,
         R"({"name": "T", "components": [{"type": "BodyProbe", "fields": {"tint": "#12345"}}]})",
         "field \"tint\" of BodyProbe (colour): expected \"#rrggbb\""},
        {"missing object", true, map(R"({"id": 6, "name": "E", "type": "egg", "x": 0, "y": 0,
                 "properties": [{"name": "target", "type": "object", "value": 99}]})"),
         "scenes/t.tmj: object 6 \"E\": property \"target\": no object with id 99 in this map"},
        {"missing child path", false,
         R"({"name": "T", "components": [{"type": "BodyProbe", "fields": {"target": "Nope/Lid"}}]})",
         "templates/t.json: object (root) \"T\": field \"target\" of BodyProbe: no object at child "
         "path \"Nope/Lid\""},
        {"missing resource", false,
         R"({"name": "T", "components": [{"type": "BodyProbe", "fields": {"picture": "nope"}}]})",
         "field \"picture\" of BodyProbe (sprite): missing sprite \"nope\""},
        {"missing template resource", false,
         R"({"name": "T", "components": [{"type": "BodyProbe", "fields": {"next": "gone"}}]})",
         "field \"next\" of BodyProbe (template): unknown template \"gone\""},
        {"path out of the content folder", false,
         R"({"name": "T", "components": [{"type": "BodyProbe", "fields": {"picture": "../../x"}}]})",
         "sprite path \"../../x\" must stay inside the content folder"},
        {"component reference to the wrong object", false,
         R"({"name": "T", "components": [{"type": "LinkProbe", "fields": {"body": "."}}]})",
         "field \"body\" of LinkProbe (component reference): object \"T\" has no BodyProbe"},
        {"ambiguous field", true, map(R"({"id": 7, "name": "W", "type": "twin", "x": 0, "y": 0,
                 "properties": [{"name": "mass", "type": "float", "value": 1}]})"),
         "object 7 \"W\": property \"mass\": both BodyProbe and AltProbe have this field; name it "
         "as Component.mass"},
        {"unknown tag", false, R"({"name": "T", "tag": "eggs"})",
         "object (root) \"T\": unknown tag \"eggs\""},
        {"misspelt object key", false, R"({"name": "T", "postion": [1, 2]})",
         "object (root) \"T\": unknown key \"postion\""},
        {"object reference from a plain property", true,
         map(R"({"id": 8, "name": "E", "type": "egg", "x": 0, "y": 0,
                 "properties": [{"name": "target", "type": "int", "value": 1}]})"),
         "property \"target\": field \"target\" of BodyProbe links an object; use an object "
         "property"},
        {"duplicate id", true,
         map(R"({"id": 1, "x": 0, "y": 0}, {"id": 1, "name": "Again", "x": 0, "y": 0})"),
         "scenes/t.tmj: object 1 \"Again\": a second object with id 1"},
        {"infinite map", true, R"({"infinite": true, "width": 1, "height": 1, "tilewidth": 1,
                                  "tileheight": 1, "layers": []})",
         "scenes/t.tmj: infinite maps have no centre"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = errorsOf(c.isMap, c.text);
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // With TD_TEST_LOG set the messages are printed even when the test passes, so their
        // wording can be read as a level maker would see it.
        if (std::getenv("TD_TEST_LOG")) std::printf("%s", text.c_str());
    }
}

// A template that holds itself through another is caught, not followed forever.
TEST(BadInputTest, TemplateCyclesAreCaught) {
    // The process id keeps test programs that run side by side out of each other's folder; the
    // removal clears what an earlier run with the same id may have left.
    fs::path tmp = fs::temp_directory_path() / ("td_cycle_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "templates");
    std::ofstream(tmp / "build.json") << R"({"scenes": ["A"]})";
    // Neither file is wrong by itself: a holds b and b holds a, so the fault shows only when the
    // builder follows the references back to where it began.
    std::ofstream(tmp / "templates/a.json") << R"({"children": [{"template": "b"}]})";
    std::ofstream(tmp / "templates/b.json") << R"({"children": [{"template": "a"}]})";
    resources().setRoot(tmp.string());
    Engine scratch;
    ErrorList errors;
    content::Builder b(scratch, errors);
    // The builder must come back with null and a message. If it followed the references without
    // keeping track, this call would not return.
    EXPECT_EQ(b.buildTemplate("a", nullptr, {"test", "", ""}), nullptr);
    EXPECT_NE(errors.text().find("template \"a\" contains itself"), std::string::npos)
        << errors.text();
    // The resource root is shared state that outlives this test: left alone, it would point later
    // tests at a deleted folder.
    resources().resetRoot();
    fs::remove_all(tmp);
}

// The checker over a whole folder: clean fixtures pass, one broken copy fails with its name.
TEST(BadInputTest, CheckerReportsABrokenCopy) {
    fs::path tmp = fs::temp_directory_path() / ("td_check_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    // The test works on a copy, because it overwrites and adds files that other tests read from
    // the fixtures.
    fs::copy(fixtures(), tmp, fs::copy_options::recursive);
    // The copy has to pass before anything is broken in it, so this scene goes, and the build list
    // written next names just the scenes that stay.
    fs::remove(tmp / "scenes/Broken.tmj");
    std::ofstream(tmp / "build.json") << R"({"scenes": ["Menu", "Level_1", "Level_2"],
        "tags": ["egg", "wood"], "sortingLayers": ["Default"]})";
    // An empty second argument checks the whole folder; a path there limits the check to that
    // file, as further down.
    EXPECT_TRUE(checkContent(tmp.string(), "").empty()) << checkContent(tmp.string(), "").text();

    // One template is broken: a boolean where the mass must be a number. The message is expected
    // both for the template itself and for a scene that places it, so a level maker who opens only
    // the scene still finds the cause.
    std::ofstream(tmp / "templates/egg.json")
        << R"({"name": "Egg", "components": [{"type": "BodyProbe", "fields": {"mass": true}}]})";
    // This map is well formed and empty; its one fault is that the build list does not name it.
    std::ofstream(tmp / "scenes/Extra.tmj") << map("");
    std::string all = checkContent(tmp.string(), "").text();
    EXPECT_NE(all.find("templates/egg.json: object (root) \"Egg\": field \"mass\" of BodyProbe "
                       "(float): expected a number, got boolean true"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("scenes/Level_1.tmj: object 4 \"EggPoly\": template \"egg\" has errors"),
              std::string::npos);
    EXPECT_NE(all.find("scenes/Extra.tmj: scene \"Extra\" is missing from build.json"),
              std::string::npos);
    // Checking the menu alone must still report the broken egg it uses, but not the unlisted
    // scene, which has nothing to do with it.
    std::string one = checkContent(tmp.string(), (tmp / "scenes/Menu.tmj").string()).text();
    EXPECT_NE(one.find("scenes/Menu.tmj: object 1 \"MenuEgg\": template \"egg\" has errors"),
              std::string::npos)
        << one;
    EXPECT_EQ(one.find("Extra"), std::string::npos);
    resources().resetRoot();
    fs::remove_all(tmp);
}

namespace {
// Opening brackets, then as many closing ones: a depth of 3 gives [[[]]]. The text is valid JSON,
// so only its depth can be the reason to refuse it.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A template with a body and one collider. `extra` is put right behind the name, so it must be
// empty or begin with its own comma, as in the scale cases; `collider` is a whole component entry.
std::string shape(const std::string& extra, const std::string& collider) {
    return R"({"name": "T")" + extra + R"(, "components": [{"type": "Rigidbody2D"}, )" + collider +
           "]}";
}

// The sizes are passed as JSON text, not as numbers, so that a case can write 1e400, 0 or 1.5 just
// as a file would hold them. Without a second argument the map has an empty layer list.
std::string sized(const std::string& sizes, const std::string& layers = "[]") {
    return R"({"infinite": false, )" + sizes + R"(, "layers": )" + layers + "}";
}

// `count` pebbles (a small dynamic circle each) all on one spot.
std::string pile(int count) {
    // Ids run from 1 to `count`, since a repeated id would be refused for a reason of its own. The
    // spot at 500, 400 is the middle of the map. As each pebble overlaps each other one, n of them
    // make n * (n - 1) / 2 pairs: 50 give 1225, already above the limit of 1000.
    std::string objects;
    for (int i = 1; i <= count; ++i)
        objects += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                   R"(, "name": "P", "type": "pebble", "x": 500, "y": 400})";
    return map(objects);
}
} // namespace

// Files a careless level maker writes: each is refused by the checker with its own reason, and
// neither the checker nor the loaders abort, hang or run out of stack on it.
TEST(BadInputTest, MalformedFilesAreRefusedByTheChecker) {
    fs::path tmp = fs::temp_directory_path() / ("td_malformed_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::copy(fixtures(), tmp, fs::copy_options::recursive);
    fs::remove(tmp / "scenes/Broken.tmj");
    const std::string build = R"({"scenes": ["Menu", "Level_1", "Level_2"],
        "tags": ["egg", "wood"], "sortingLayers": ["Default"]})";
    // Templates that each hold four of the next, 24 deep: 4^24 objects if nothing stopped it.
    for (int i = 0; i < 24; ++i) {
        std::string kid = R"({"template": "fan)" + std::to_string(i + 1) + R"("})";
        std::ofstream(tmp / ("templates/fan" + std::to_string(i) + ".json"))
            << R"({"children": [)" + kid + "," + kid + "," + kid + "," + kid + "]}";
    }
    std::ofstream(tmp / "templates/fan24.json") << R"({"name": "leaf"})";
    // A fragment set that holds the object it is the fragments of.
    std::ofstream(tmp / "templates/fragments.json") << R"({"children": [{"template": "t"}]})";
    auto tx = [](const std::string& attributes, const std::string& inside = "") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object " + attributes +
               ">" + inside + "</object>\n</template>\n";
    };
    std::string manyPoints, manyJsonPoints;
    for (int i = 0; i <= 1000; ++i) {
        manyPoints += std::to_string(i) + "," + std::to_string(i % 2) + " ";
        manyJsonPoints += std::string(i ? "," : "") + R"({"x": )" + std::to_string(i) +
                          R"(, "y": )" + std::to_string(i % 2) + "}";
    }

    struct FileCase {
        const char* what;
        const char* file;
        std::string text;
        const char* message;
    };
    const std::string circle = R"({"type": "CircleCollider2D", "fields": {"radius": 0.4}})";
    const FileCase cases[] = {
        // numbers past a double's range
        {"huge position", "templates/t.json", R"({"name": "T", "position": [1e400, 0]})",
         "templates/t.json: bad value at line 1, column 28, key \"position\""},
        {"huge object x", "scenes/t.tmj", map(R"({"id": 1, "name": "E", "x": 1e400, "y": 0})"),
         "key \"x\""},
        {"huge map width", "scenes/t.tmj",
         sized(R"("width": 1e400, "height": 8, "tilewidth": 100, "tileheight": 100)"),
         "key \"width\""},
        // nesting
        {"deep array", "templates/t.json", nested(100000), "values nest deeper than 256 levels"},
        {"deep property", "scenes/t.tmj",
         map(R"({"id": 1, "x": 0, "y": 0, "properties": [{"name": "p", "value": )" + nested(300) +
             "}]}"),
         "values nest deeper than 256 levels"},
        {"deep groups", "scenes/t.tmj",
         sized(R"("width": 1, "height": 1, "tilewidth": 1, "tileheight": 1)",
               [] {
                   std::string s = "[]";
                   for (int i = 0; i < 40; ++i)
                       s = R"([{"type": "group", "name": "g", "layers": )" + s + "}]";
                   return s;
               }()),
         "group layers nest deeper than 32"},
        // shapes Box2D asserts on
        {"egg scaled 1e10", "templates/t.json", shape(R"(, "scale": [1e10, 1e10])", circle),
         "object (root) \"T\": CircleCollider2D on \"T\": the shape is 8e+09 m across"},
        {"egg scaled 1e20", "templates/t.json", shape(R"(, "scale": [1e20, 1e20])", circle),
         "more than 1000 m"},
        {"scale 0", "templates/t.json", shape(R"(, "scale": [0, 0])", circle),
         "radius is zero at this scale"},
        {"two points", "templates/t.json",
         shape("", R"({"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0]]}})"),
         "PolygonCollider2D on \"T\": needs at least 3 distinct points, got 2"},
        {"repeated points", "templates/t.json",
         shape("",
               R"({"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [0, 0], [0, 0]]}})"),
         "needs at least 3 distinct points, got 1"},
        {"collinear points", "templates/t.json",
         shape("",
               R"({"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [2, 0]]}})"),
         "needs at least 3 distinct points, got 2"},
        {"zero box", "templates/t.json",
         shape("", R"({"type": "BoxCollider2D", "fields": {"size": [0, 1]}})"),
         "BoxCollider2D on \"T\": size must be positive"},
        {"negative box", "templates/t.json",
         shape("", R"({"type": "BoxCollider2D", "fields": {"size": [-1, 1]}})"),
         "size must be positive, got -1"},
        // bodies piled so thick that the first physics step would take minutes
        {"2000 bodies on one spot", "scenes/t.tmj", pile(2000),
         "scenes/t.tmj: at least 4000 pairs of bodies overlap at start; at most 1000 can be "
         "simulated (the first found: object 1 \"P\" and object 2000 \"P\")"},
        {"50 bodies on one spot", "scenes/t.tmj", pile(50),
         "scenes/t.tmj: 1225 pairs of bodies overlap at start"},
        // fan-out
        {"template fan-out", "templates/fan0.json", "", "more than 20000 objects"},
        // Tiled maps
        {"layer entry not an object", "scenes/t.tmj",
         sized(R"("width": 1, "height": 1, "tilewidth": 1, "tileheight": 1)", "[5]"),
         "layer 0: expected a layer object, got 5"},
        {"object entry not an object", "scenes/t.tmj", map("7"), "expected an object, got 7"},
        {"non-string type", "scenes/t.tmj", map(R"({"id": 1, "type": 5, "x": 0, "y": 0})"),
         "\"type\" must be a template path, got 5"},
        {"non-string class", "scenes/t.tmj", map(R"({"id": 1, "class": [], "x": 0, "y": 0})"),
         "\"class\" must be a template path, got []"},
        {"id past int", "scenes/t.tmj", map(R"({"id": 3000000000, "x": 0, "y": 0})"),
         "\"id\" must be a whole number in the int range, got 3000000000"},
        {"width 0", "scenes/t.tmj",
         sized(R"("width": 0, "height": 8, "tilewidth": 100, "tileheight": 100)"),
         "the map has no valid \"width\""},
        {"fractional tile width", "scenes/t.tmj",
         sized(R"("width": 1, "height": 8, "tilewidth": 1.5, "tileheight": 100)"),
         "the map has no valid \"tilewidth\""},
        // Tiled object templates, checked as the maps are
        {"template without its type", "templates/t.tx",
         tx(R"(name="groundBlock" gid="1" width="400" height="200")"),
         "templates/t.tx: the object has no type: name the game template it places"},
        {"template type naming nothing", "templates/t.tx", tx(R"(type="ground/nowhere")"),
         "\"type\" \"ground/nowhere\" names no template in content/templates"},
        {"template polygon past the point limit", "templates/t.tx",
         tx(R"(type="box")", "<polygon points=\"" + manyPoints + "\"/>"),
         "<polygon> has more than 1000 points"},
        {"template gid -1", "templates/t.tx", tx(R"(type="box" gid="-1" width="1" height="1")"),
         "\"gid\" \"-1\" is not a whole number (a tile number from 1 to 536870911"},
        {"template gid 2^32", "templates/t.tx",
         tx(R"(type="box" gid="4294967296" width="1" height="1")"),
         "\"gid\" 4294967296 is out of range"},
        {"template gid 1e23", "templates/t.tx", tx(R"(type="box" gid="1e23" width="1" height="1")"),
         "\"gid\" \"1e23\" is not a whole number"},
        {"template gid 0", "templates/t.tx", tx(R"(type="box" gid="0" width="1" height="1")"),
         "\"gid\" 0 is out of range"},
        {"template picture of width 0", "templates/t.tx",
         tx(R"(type="box" gid="3" width="0" height="100")"),
         "a picture (\"gid\") needs a \"width\" above 0"},
        {"template width not a number", "templates/t.tx", tx(R"(type="box" width="wide")"),
         "\"width\" \"wide\" is not a number"},
        {"template point not a number", "templates/t.tx",
         tx(R"(type="box")", R"(<polygon points="0,0 10,0 10,nan"/>)"),
         "<polygon> point \"10,nan\" is not x,y"},
        {"map polygon past the point limit", "scenes/t.tmj",
         map(R"({"id": 1, "x": 0, "y": 0, "polygon": [)" + manyJsonPoints + "]}"),
         "\"polygon\" must be a list of at most 1000"},
        {"map gid of -1", "scenes/t.tmj",
         map(R"({"id": 1, "x": 0, "y": 0, "gid": -1, "width": 10, "height": 10})"),
         "\"gid\" must be a tile number, got -1"},
        // one object, one of each component
        {"component given twice", "templates/t.json",
         R"({"name": "T", "components": [{"type": "Rigidbody2D"}, {"type": "Rigidbody2D"}]})",
         "component \"Rigidbody2D\" is given twice on one object (component 1)"},
        {"fragment set holding its own object", "templates/t.json",
         R"({"name": "T", "components": [{"type": "BodyProbe", "fields": {"next": "fragments"}}]})",
         "field \"BodyProbe.next\" makes \"fragments\", which holds \"t\" again"},
        // the build list
        {"only the first scene", "build.json", R"({"scenes": ["Menu"], "tags": ["egg", "wood"]})",
         "build.json: \"scenes\" holds only \"Menu\": the game starts there and has no scene to "
         "go on to"},
        {"service id not a text", "build.json",
         R"({"scenes": ["Menu", "Level_1"], "tags": ["egg", "wood"],
             "settings": {"services": {"leaderboard": 12}}})",
         "build.json: \"settings\" \"services\" \"leaderboard\": expected a text, got 12"},
        {"scene without a file", "build.json",
         R"({"scenes": ["Menu", "Nowhere"], "tags": ["egg", "wood"]})",
         "scene \"Nowhere\" has no file scenes/Nowhere.tmj"},
        {"tag the templates use but the list lacks", "build.json",
         R"({"scenes": ["Menu"], "tags": ["wood"]})",
         "build.json: \"tags\" lacks \"egg\", which templates/"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(tmp / "build.json") << build;
        if (!c.text.empty()) std::ofstream(tmp / c.file) << c.text;
        std::string text = checkContent(tmp.string(), (tmp / c.file).string()).text();
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        if (std::getenv("TD_TEST_LOG")) std::printf("%s: %s\n", c.what, text.c_str());
        fs::remove(tmp / "templates/t.json");
        fs::remove(tmp / "templates/t.tx");
        fs::remove(tmp / "scenes/t.tmj");
    }
    resources().resetRoot();
    fs::remove_all(tmp);
}
