// The content reader: typed keys with defaults, required keys, ranges and enumerations, and one
// error form naming the file, the object and the key.
#include <gtest/gtest.h>

#include "engine/content/Reader.h"

using namespace engine;
using namespace engine::content;

TEST(Reader, KeysAreReadTypedAndWrongOnesNamedInOneForm) {
    const nlohmann::json j = nlohmann::json::parse(R"({"on": true, "speed": 2.5, "far": 5e9,
        "count": 3, "name": "", "kind": "group", "odd": "round", "list": 4, "extra": 1})");
    const Site site{"templates/t.json", "(root)", "T"};
    ErrorList errors;
    const Reader r(j, site, errors);
    EXPECT_TRUE(r.get("on", false));
    EXPECT_EQ(r.get("speed", 1.0f), 2.5f);
    EXPECT_EQ(r.get("missing", 7.0f), 7.0f);
    EXPECT_TRUE(errors.empty()) << errors.text();

    float far = 1;
    EXPECT_FALSE(r.get("far", far, "a number from -1000 to 1000", -1000, 1000));
    EXPECT_EQ(far, 1) << "a value out of range leaves the default";
    int count = 0;
    EXPECT_TRUE(r.get("count", count, 0, 10));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(r.get("count", count, 5, 10));
    std::string s = "default";
    EXPECT_FALSE(r.get("name", s));
    EXPECT_EQ(s, "default");
    EXPECT_TRUE(r.get("kind", s, {"group", "objectgroup"}));
    EXPECT_FALSE(r.get("odd", s, {"group", "objectgroup", "tilelayer"}));
    EXPECT_EQ(r.list("list"), nullptr);
    EXPECT_FALSE(r.require("absent", count, 0, 10));
    r.onlyKeys({"on", "speed", "far", "count", "name", "kind", "odd", "list"}, "known: the rest");
    EXPECT_EQ(errors.text(),
              "templates/t.json: object (root) \"T\": \"far\" must be a number from -1000 to "
              "1000, got 5000000000.0\n"
              "templates/t.json: object (root) \"T\": \"count\" must be a whole number from 5 to "
              "10, got 3\n"
              "templates/t.json: object (root) \"T\": \"name\" must be a non-empty string, got "
              "\"\"\n"
              "templates/t.json: object (root) \"T\": \"odd\" must be one of group, objectgroup "
              "or tilelayer, got \"round\"\n"
              "templates/t.json: object (root) \"T\": \"list\" must be a list, got 4\n"
              "templates/t.json: object (root) \"T\": \"absent\" must be a whole number from 0 "
              "to 10, got none\n"
              "templates/t.json: object (root) \"T\": unknown key \"extra\" (known: the rest)\n");
}

// An object that has no id yet is named by its place in the file.
TEST(Reader, APlaceNamesAnObjectWithoutAnId) {
    const nlohmann::json j = nlohmann::json::parse(R"({"id": "seven"})");
    const Site inFile{"scenes/t.tmj", "", ""};
    ErrorList errors;
    int id = 0;
    EXPECT_FALSE(Reader(j, inFile, errors, "layer 0, entry 2: ")
                     .require("id", id, 0, 100, "a whole number in the int range"));
    EXPECT_FALSE(Reader(nlohmann::json::object(), inFile, errors, "layer 0, entry 3: ")
                     .require("id", id, 0, 100, "a whole number in the int range"));
    EXPECT_EQ(errors.text(), "scenes/t.tmj: layer 0, entry 2: \"id\" must be a whole number in "
                             "the int range, got \"seven\"\n"
                             "scenes/t.tmj: layer 0, entry 3: \"id\" must be a whole number in "
                             "the int range, got none\n");
}
