/*
 * Checks that eng::parse_room refuses malformed maps with a RoomError that tells where and why. A
 * table row holds either a function that breaks one thing in a valid base map or raw text that
 * replaces the map. The parameterised test builds the text, parses it and compares the message
 * with the row's expected fragment and object id. A separate test loads the base map unbroken,
 * which is what lets a row's failure be put down to its own damage.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/room/room.h"

namespace {

using nlohmann::json;

// A valid 2x2 room: one tileset, one tile layer, one object. Each case breaks one thing.
json base_map() {
    // Parsed anew on each call, so a row's damage can't reach the next. The four cells use gids 1
    // to 4, exactly the range of the one tileset, which makes 5 the first gid out of range.
    return json::parse(R"({
      "orientation": "orthogonal", "infinite": false,
      "width": 2, "height": 2, "tilewidth": 16, "tileheight": 16,
      "tilesets": [{"firstgid": 1, "name": "ground", "tilecount": 4}],
      "layers": [
        {"type": "tilelayer", "name": "walls", "width": 2, "height": 2, "data": [1, 2, 3, 4]},
        {"type": "objectgroup", "name": "actors", "objects": [
          {"id": 5, "type": "player", "x": 8, "y": 8,
           "properties": [{"name": "hp", "type": "int", "value": 3}]}
        ]}
      ]})");
}

// Returns a reference into the given map, so a row's edit changes the map that is parsed. The
// index depends on the layer order in base_map().
json& walls(json& m) {
    return m["layers"][0];
}
// Also a reference. The object here has id 5, the number that rows with an object fault expect in
// the message.
json& player(json& m) {
    return m["layers"][1]["objects"][0];
}

// A row fills in either damage or raw_text. Rows with raw text leave damage null, so it must not
// be called for them. An object_id is given where the message has to name the object.
struct Case {
    const char* name;
    std::function<void(json&)> damage;  // applied to base_map()
    const char* fragment;               // expected somewhere in the reason
    std::optional<int> object_id = std::nullopt;
    const char* raw_text = nullptr;  // used instead of the damaged map when set
};

// The test's own name says which row it is; without this gtest prints the row's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// One row per fault; kept one-per-line so the table reads as a list.
// clang-format off
const Case kCases[] = {
    {"bad json", nullptr, "parse error", std::nullopt, R"({"width": 4,, })"},
    {"truncated json", nullptr, "parse error", std::nullopt, R"({"layers": [)"},
    {"not an object", nullptr, "JSON object", std::nullopt, "[1, 2]"},
    {"base64 data", [](json& m) { walls(m)["encoding"] = "base64", walls(m)["data"] = "AQAAAA=="; },
     "unsupported encoding"},
    {"compressed data", [](json& m) { walls(m)["compression"] = "zlib"; }, "unsupported encoding"},
    {"data as string", [](json& m) { walls(m)["data"] = "1,2,3,4"; }, "unsupported encoding"},
    {"infinite map", [](json& m) { m["infinite"] = true; }, "infinite"},
    {"chunked layer", [](json& m) { walls(m)["chunks"] = json::array(); }, "infinite"},
    {"short data", [](json& m) { walls(m)["data"] = {1, 2, 3}; }, "data length"},
    {"long data", [](json& m) { walls(m)["data"] = {1, 2, 3, 4, 1}; }, "data length"},
    {"object without kind", [](json& m) { player(m).erase("type"); }, "no kind", 5},
    {"empty type and class",
     [](json& m) { player(m)["type"] = "", player(m)["class"] = ""; }, "no kind", 5},
    {"int property given a string",
     [](json& m) { player(m)["properties"][0]["value"] = "abc"; }, "wrong property type", 5},
    {"int property given a fraction",
     [](json& m) { player(m)["properties"][0]["value"] = 2.5; }, "wrong property type", 5},
    {"bool property given a string",
     [](json& m) {
         // Replaces the whole property, since the base one is an int and a bool is needed to test
         // the value "yes".
         player(m)["properties"][0] = {{"name", "b"}, {"type", "bool"}, {"value", "yes"}};
     },
     "wrong property type", 5},
    {"untyped property given a number",
     [](json& m) { player(m)["properties"][0].erase("type"); }, "wrong property type", 5},
    {"unknown property type",
     [](json& m) { player(m)["properties"][0]["type"] = "class"; }, "unsupported property type", 5},
    {"layer depth not an int",
     [](json& m) {
         // The extra pair of braces matters: properties is a list, so the value has to be an array
         // with one object in it, not the object itself.
         walls(m)["properties"] = {{{"name", "depth"}, {"type", "string"}, {"value", "x"}}};
     },
     "wrong property type"},
    {"gid beyond every tileset", [](json& m) { walls(m)["data"][2] = 5; }, "gid 5 out of range"},
    {"gid with flip bits beyond every tileset",
     [](json& m) { walls(m)["data"][2] = 0x40000000u | 9u; }, "gid 9 out of range"},
    {"gid with no tileset", [](json& m) { m["tilesets"] = json::array(); }, "out of range"},
    {"negative gid", [](json& m) { walls(m)["data"][0] = -1; }, "bad tile gid"},
    {"gid not a number", [](json& m) { walls(m)["data"][0] = "1"; }, "bad tile gid"},
    {"missing tileset file",
     [](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "loader_missing.tsj"}}; },
     "cannot open tileset"},
    {"tileset without name", [](json& m) { m["tilesets"][0].erase("name"); }, "'name'"},
    {"isometric", [](json& m) { m["orientation"] = "isometric"; }, "unsupported orientation"},
    {"missing width", [](json& m) { m.erase("width"); }, "missing field 'width'"},
    {"width as string", [](json& m) { m["width"] = "2"; }, "'width' must be an integer"},
    {"zero tile size", [](json& m) { m["tilewidth"] = 0; }, "'tilewidth' out of range"},
    {"huge map", [](json& m) { m["width"] = 1 << 20, m["tilewidth"] = 1 << 16; }, "too large"},
    {"layers not an array", [](json& m) { m["layers"] = json::object(); }, "must be an array"},
    {"layer without type", [](json& m) { walls(m).erase("type"); }, "missing field 'type'"},
    {"unknown layer type", [](json& m) { walls(m)["type"] = "mesh"; }, "unknown layer type"},
    {"group without layers",
     [](json& m) { m["layers"].push_back({{"type", "group"}, {"name", "g"}}); },
     "missing field 'layers'"},
    {"groups nested without end",
     [](json& m) {
         // The innermost group has an empty but present layers list; without it the row could fail
         // for the missing field instead of the depth.
         json inner = {{"type", "group"}, {"name", "g"}, {"layers", json::array()}};
         for (int i = 0; i < 80; ++i) {
             // Each pass makes the group so far the single child of a new one, so 80 passes give
             // 81 groups inside one another.
             inner = {{"type", "group"}, {"name", "g"}, {"layers", {inner}}};
         }
         m["layers"].push_back(inner);
     },
     "nested too deeply"},
    {"object without id", [](json& m) { player(m).erase("id"); }, "missing field 'id'"},
    {"object without x", [](json& m) { player(m).erase("x"); }, "missing field 'x'", 5},
    {"object y as string", [](json& m) { player(m)["y"] = "8"; }, "'y' must be a number", 5},
    {"object from template",
     [](json& m) { player(m)["template"] = "enemy.tx"; }, "templates", 5},
    {"properties as an object",
     [](json& m) { player(m)["properties"] = {{"hp", 3}}; }, "'properties' must be an array", 5},
    {"bad background colour", [](json& m) { m["backgroundcolor"] = "#12"; }, "backgroundcolor"},
    {"background colour not hex", [](json& m) { m["backgroundcolor"] = "#gg0000"; },
     "backgroundcolor"},
    {"visible not a bool", [](json& m) { walls(m)["visible"] = 1; }, "'visible'"},
};
// clang-format on

class MalformedRoom : public testing::TestWithParam<Case> {};

// A message must begin with the path, then "object 5: " for rows that give that id, and contain
// the fragment somewhere. Fragments are short pieces of the reason, so the rest of the wording may
// change without touching the table.
TEST_P(MalformedRoom, IsARoomErrorNamingFileObjectAndReason) {
    const Case& c = GetParam();
    const std::string path = CORVEX_FIXTURE_DIR "/rooms/loader_case.tmj";
    std::string text;
    // Text that isn't valid JSON can't be made by editing a json value, so those rows bring their
    // own text and skip the base map.
    if (c.raw_text) {
        text = c.raw_text;
    } else {
        json m = base_map();
        c.damage(m);
        text = m.dump();
    }
    try {
        eng::parse_room(text, path);
        // Reached when the broken map was accepted. FAIL returns from the test and throws nothing,
        // so the handler below doesn't see it. An exception of another type isn't caught here and
        // gtest counts it as a failure.
        FAIL() << "accepted";
    } catch (const eng::RoomError& e) {
        const std::string msg = e.what();
        const std::string prefix =
            path + ": " + (c.object_id ? "object " + std::to_string(*c.object_id) + ": " : "");
        // Searching backwards from position 0 can match just at the start, so this is a
        // starts-with test: 0 when the prefix is there, npos otherwise.
        EXPECT_EQ(msg.rfind(prefix, 0), 0u) << msg;
        EXPECT_NE(msg.find(c.fragment), std::string::npos) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedRoom, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& row) {
                             // gtest accepts letters, digits and underscores in a parameter's
                             // name, so "bad json" becomes bad_json. Two rows must not end up with
                             // the same name after this, or gtest rejects the table.
                             std::string name;
                             for (const char* p = row.param.name; *p; ++p) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // may hold, hence the cast.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The control for the table: if the base map were refused by itself, a row could pass on a fault
// it didn't cause.
TEST(MalformedRoom, TheUndamagedBaseMapLoads) {
    EXPECT_NO_THROW(eng::parse_room(base_map().dump(), "base.tmj"));
}

}  // namespace
