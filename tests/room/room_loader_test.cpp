/*
 * Checks what eng::parse_room and load_room_file make of valid maps: sizes in pixels, background,
 * tile cells, layers and placed objects. Most tests parse the same embedded map and each looks at
 * one part of the result, so a change to that map can touch several of them. Others use small maps
 * of their own for colours and uneven tile sizes, or fixture files for external tilesets. The last
 * one checks the error for a map file that can't be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/room/room.h"

namespace {

using eng::PropertyValue;
using eng::RoomData;

// Two tilesets, a plain tile layer, a hidden group holding a tile layer and an
// object layer, an ignored image layer, and a second object layer after it.
const char* const kGoodMap = R"({
  "type": "map", "orientation": "orthogonal", "infinite": false,
  "width": 4, "height": 2, "tilewidth": 16, "tileheight": 16,
  "backgroundcolor": "#80112233",
  "tilesets": [
    {"firstgid": 1, "name": "ground", "tilecount": 8},
    {"firstgid": 9, "name": "spikes", "tilecount": 4}
  ],
  "layers": [
    {"type": "tilelayer", "name": "back", "width": 4, "height": 2, "visible": true,
     "data": [0, 1, 8, 9,
              2147483658, 12, 536870915, 0]},
    {"type": "group", "name": "fg", "visible": false,
     "properties": [{"name": "depth", "type": "int", "value": 500}],
     "layers": [
       {"type": "tilelayer", "name": "front", "width": 4, "height": 2,
        "data": [0, 0, 0, 0, 0, 0, 0, 2]},
       {"type": "tilelayer", "name": "deco", "width": 4, "height": 2,
        "properties": [{"name": "depth", "type": "int", "value": -20}],
        "data": [3, 0, 0, 0, 0, 0, 0, 0]},
       {"type": "objectgroup", "name": "actors", "objects": [
         {"id": 3, "type": "player", "class": "actor", "x": 24, "y": 40.5, "rotation": 90,
          "properties": [
            {"name": "hp", "type": "int", "value": 3},
            {"name": "speed", "type": "float", "value": 1.5},
            {"name": "boss", "type": "bool", "value": true},
            {"name": "label", "type": "string", "value": "hi"},
            {"name": "tint", "type": "color", "value": "#ff00ff00"},
            {"name": "script", "type": "file", "value": "a.txt"},
            {"name": "target", "type": "object", "value": 7},
            {"name": "image_xscale", "type": "float", "value": -1},
            {"name": "note", "value": "untyped"}
          ]},
         {"id": 7, "type": "", "class": "door", "x": 0.5, "y": 8}
       ]}
     ]},
    {"type": "imagelayer", "name": "sky", "image": "sky.png"},
    {"type": "objectgroup", "name": "items", "objects": [
      {"id": 9, "class": "coin", "x": 48, "y": 16}
    ]}
  ]
})";

// The room's name is the file name without folder and extension, while path is kept whole. Sizes
// come out in pixels: 4 x 16 = 64 wide and 2 x 16 = 32 high.
TEST(RoomLoader, ReadsSizeBackgroundAndNameFromThePath) {
    RoomData room = eng::parse_room(kGoodMap, "levels/castle_gate.tmj");
    EXPECT_EQ(room.name, "castle_gate");
    EXPECT_EQ(room.path, "levels/castle_gate.tmj");
    EXPECT_EQ(room.width, 64);
    EXPECT_EQ(room.height, 32);
    // The map writes alpha first, #80112233, while Color takes it last, so 0x80 moves to the end.
    EXPECT_EQ(room.background, (eng::Color{0x11, 0x22, 0x33, 0x80}));
    ASSERT_EQ(room.tilesets.size(), 2u);
    EXPECT_EQ(room.tilesets[1].sprite, "spikes");
    EXPECT_EQ(room.tilesets[1].first_gid, 9);
    EXPECT_EQ(room.tilesets[1].tile_count, 4);
}

// A gid becomes the index of the tileset that covers it and a frame counted from that tileset's
// first gid. With tilesets starting at 1 and 9, gid 8 is frame 7 of the first and gid 9 is frame 0
// of the second.
TEST(RoomLoader, MapsGidsToTilesetFramesAndDropsFlipBits) {
    RoomData room = eng::parse_room(kGoodMap, "castle.tmj");
    ASSERT_EQ(room.tile_layers.size(), 3u);
    const eng::TileLayer& back = room.tile_layers[0];
    EXPECT_EQ(back.name, "back");
    EXPECT_EQ(back.width, 4);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.tile_width, 16);
    ASSERT_EQ(back.cells.size(), 8u);
    // {sprite, frame} per cell; the last gid of one tileset and the first of the next
    // sit side by side, and two cells carry flip bits.
    const std::pair<int, int> expected[] = {{-1, 0}, {0, 0}, {0, 7}, {1, 0},
                                            {1, 1},  {1, 3}, {0, 2}, {-1, 0}};
    // The flipped cells: 2147483658 is 0x8000000A, which leaves gid 10 without its top bit, so
    // frame 10 - 9 = 1 of tileset 1. 536870915 is 0x20000003, which leaves gid 3, so frame 2 of
    // tileset 0.
    for (size_t i = 0; i < back.cells.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(back.cells[i].sprite, expected[i].first);
        // Gid 0 is an empty cell, marked by sprite -1. Its frame has no meaning and isn't
        // compared.
        if (expected[i].first >= 0) {
            EXPECT_EQ(back.cells[i].frame, expected[i].second);
        }
    }
}

// The layers inside the group come out in the same flat list as the one outside, in file order,
// with the group's settings already worked in.
TEST(RoomLoader, GroupsPassDepthAndVisibilityToTheirLayers) {
    RoomData room = eng::parse_room(kGoodMap, "castle.tmj");
    ASSERT_EQ(room.tile_layers.size(), 3u);
    // This layer sets no depth and lies in no group, so the value is the loader's default for tile
    // layers.
    EXPECT_EQ(room.tile_layers[0].depth, 1000000);
    EXPECT_TRUE(room.tile_layers[0].visible);
    EXPECT_EQ(room.tile_layers[1].name, "front");
    // Taken from the group, as the layer has no depth of its own. The same goes for being hidden.
    EXPECT_EQ(room.tile_layers[1].depth, 500);
    EXPECT_FALSE(room.tile_layers[1].visible);
    EXPECT_EQ(room.tile_layers[1].cells[7].sprite, 0);
    EXPECT_EQ(room.tile_layers[1].cells[7].frame, 1);
    EXPECT_EQ(room.tile_layers[2].name, "deco");
    // The layer's own depth replaces the group's 500; the two aren't added.
    EXPECT_EQ(room.tile_layers[2].depth, -20);
}

// Objects from all object layers go into one list, those in the group first because the group
// stands earlier in the file. The first object has both a type and a class, and the type wins.
TEST(RoomLoader, PlacesObjectsInFileOrderWithKindFromTypeOrClass) {
    RoomData room = eng::parse_room(kGoodMap, "castle.tmj");
    ASSERT_EQ(room.instances.size(), 3u);
    const eng::PlacedInstance& player = room.instances[0];
    EXPECT_EQ(player.tiled_id, 3);
    EXPECT_EQ(player.kind, "player");
    EXPECT_DOUBLE_EQ(player.x, 24);
    EXPECT_DOUBLE_EQ(player.y, 40.5);
    EXPECT_DOUBLE_EQ(player.angle, -90);  // a clockwise quarter turn in the editor

    EXPECT_EQ(room.instances[1].tiled_id, 7);
    EXPECT_EQ(room.instances[1].kind, "door");  // empty type falls back to class
    EXPECT_DOUBLE_EQ(room.instances[1].x, 0.5);
    EXPECT_DOUBLE_EQ(room.instances[1].angle, 0);
    // The image layer between the two object layers adds nothing and doesn't disturb the order.
    EXPECT_EQ(room.instances[2].tiled_id, 9);
    EXPECT_EQ(room.instances[2].kind, "coin");
}

TEST(RoomLoader, KeepsEveryCustomPropertyInOrderWithItsType) {
    RoomData room = eng::parse_room(kGoodMap, "castle.tmj");
    ASSERT_FALSE(room.instances.empty());
    const eng::PlacedInstance& player = room.instances[0];
    // The literals fix the stored type as well as the value: int and object references are long
    // long, while colour, file and untyped properties stay text. image_xscale is written as -1 but
    // declared float, so it must arrive as a double.
    const std::vector<std::pair<std::string, PropertyValue>> expected = {
        {"hp", 3LL},
        {"speed", 1.5},
        {"boss", true},
        {"label", std::string("hi")},
        {"tint", std::string("#ff00ff00")},
        {"script", std::string("a.txt")},
        {"target", 7LL},
        {"image_xscale", -1.0},
        {"note", std::string("untyped")},
    };
    // Compares the whole list at once, so a lost, extra or reordered property fails as well as a
    // wrong value.
    EXPECT_EQ(player.properties, expected);
    // Scale names are ordinary properties; the kind decides what they mean.
    EXPECT_DOUBLE_EQ(player.xscale, 1);
    EXPECT_DOUBLE_EQ(player.yscale, 1);
    // An object with no properties field gives an empty list and not an error.
    EXPECT_TRUE(room.instances[1].properties.empty());
}

TEST(RoomLoader, BackgroundColourForms) {
    struct Case {
        const char* field;
        eng::Color expected;
    };
    // Six digits are red, green and blue with full alpha; eight digits start with alpha, so
    // #C0a0b0ff has alpha 0xc0. Digits may be in either case. A map without the field gets black.
    const Case cases[] = {
        {R"("backgroundcolor": "#102030",)", {0x10, 0x20, 0x30, 0xff}},
        {R"("backgroundcolor": "#C0a0b0ff",)", {0xa0, 0xb0, 0xff, 0xc0}},
        {"", eng::colors::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Each field carries its own trailing comma, so it can be put in front of the other
        // fields, or left out, and the text stays valid JSON.
        std::string text = std::string("{") + c.field +
                           R"("orientation": "orthogonal", "width": 1, "height": 1,
                              "tilewidth": 16, "tileheight": 16, "layers": []})";
        EXPECT_EQ(eng::parse_room(text, "bg.tmj").background, c.expected);
    }
}

// Uneven tiles show up a mix-up of width and height that square ones would hide: 3 x 8 = 24 wide
// and 2 x 24 = 48 high.
TEST(RoomLoader, OtherTileSizesAreTakenAsWritten) {
    RoomData room = eng::parse_room(R"({
      "orientation": "orthogonal", "width": 3, "height": 2, "tilewidth": 8, "tileheight": 24,
      "tilesets": [{"firstgid": 1, "name": "t", "tilecount": 1}],
      "layers": [{"type": "tilelayer", "name": "a", "width": 3, "height": 2,
                  "data": [1, 0, 0, 0, 0, 1]}]})",
                                    "narrow.tmj");
    EXPECT_EQ(room.width, 24);
    EXPECT_EQ(room.height, 48);
    ASSERT_EQ(room.tile_layers.size(), 1u);
    EXPECT_EQ(room.tile_layers[0].tile_width, 8);
    EXPECT_EQ(room.tile_layers[0].tile_height, 24);
}

// Goes through load_room_file because the tileset has to be read from disk; the result must look
// the same as with tilesets written inside the map.
TEST(RoomLoader, ReadsExternalTilesetNextToTheMap) {
    RoomData room = eng::load_room_file(CORVEX_FIXTURE_DIR "/rooms/loader_external.tmj");
    EXPECT_EQ(room.name, "loader_external");
    EXPECT_EQ(room.width, 48);
    EXPECT_EQ(room.height, 32);
    ASSERT_EQ(room.tilesets.size(), 2u);
    EXPECT_EQ(room.tilesets[0].sprite, "castle_tiles");
    EXPECT_EQ(room.tilesets[0].first_gid, 1);
    EXPECT_EQ(room.tilesets[0].tile_count, 4);
    EXPECT_EQ(room.tilesets[1].sprite, "torches");
    ASSERT_EQ(room.tile_layers.size(), 1u);
    const auto& cells = room.tile_layers[0].cells;
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1].sprite, 0);
    // Frame 3 is the last of the first tileset's four tiles, and the next cell holds frame 0 of
    // the second, so the boundary between the two is covered.
    EXPECT_EQ(cells[1].frame, 3);
    EXPECT_EQ(cells[2].sprite, 1);
    EXPECT_EQ(cells[2].frame, 0);
    EXPECT_EQ(cells[3].sprite, -1);
    EXPECT_EQ(cells[4].sprite, 1);
    EXPECT_EQ(cells[4].frame, 1);
}

// A file that can't be opened must be reported as the same error type as a malformed one, with the
// message starting with the path.
TEST(RoomLoader, MissingMapFileIsARoomError) {
    const std::string path = CORVEX_FIXTURE_DIR "/rooms/loader_no_such_room.tmj";
    try {
        eng::load_room_file(path);
        FAIL() << "no error";
    } catch (const eng::RoomError& e) {
        // Looking backwards from position 0 makes this a starts-with test. The reason after the
        // path is left open.
        EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
    }
}

}  // namespace
