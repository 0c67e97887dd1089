/*
 * Turns the text of a Tiled JSON map into a RoomData, or throws a RoomError that says where the
 * map is at fault. load_room_file reads the bytes, parse_room hands them to a MapReader, and the
 * reader fills one RoomData as it walks the map. The order of that walk matters: the map and tile
 * sizes come first because tile layers copy them, and the tilesets come before the layers because
 * tile gids are resolved against the tilesets already read. Small checked accessors stand between
 * the JSON and the room, so a wrong type or range ends the read.
 */
#include "engine/room/room.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {
namespace {

using nlohmann::json;

// cell_for clears these top four bits, so a flipped tile is kept as its plain frame: 0x80000005
// becomes gid 5. What remains, 0x0FFFFFFF, is also the highest firstgid accepted.
constexpr uint32_t flip_bits = 0xF0000000u;  // horizontal, vertical, diagonal, hexagonal-120
constexpr int max_group_depth = 64;          // deeper nesting is a broken file, not a level
// Two sides at this limit give 2^40 cells, which still fits a 64-bit size_t, so the width*height
// product in read_tile_layer does not wrap there.
constexpr long long max_tiles_per_side = 1 << 20;

std::string in_quotes(const std::string& s) {
    return "'" + s + "'";
}

// Only integral values count; Tiled writes ints as plain numbers, but a
// hand-edited "3.0" is still three.
bool as_integer(const json& v, long long& out) {
    // Unsigned values are tested first because is_number_integer is also true for them, and one
    // above LLONG_MAX would turn negative in the signed branch.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(LLONG_MAX)) return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        // 2^63 is excluded because it is one more than the largest long long, and casting it would
        // be undefined. -2^63 is exactly the smallest long long and may pass.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
        out = static_cast<long long>(d);
        return true;
    }
    return false;
}

/** Reads one map. Every reason is prefixed by `where` ("object 12: ", "layer 'x': "). */
class MapReader {
public:
    // The path does more than prefix messages: it gives the room its name and is the base for
    // relative tileset files. A reader serves one map, since read moves the room out at the end.
    explicit MapReader(std::string path) : path_(std::move(path)) {}

    RoomData read(const std::string& text);

private:
    // Being noreturn lets the accessors and cell_for use it as their last step without returning a
    // value, and lets code after a failed check rely on that check.
    [[noreturn]] void fail(const std::string& where, const std::string& reason) const {
        throw RoomError(path_ + ": " + where + reason);
    }

    // The reference points into obj, so the parsed document has to outlive it; read keeps the
    // whole map in a local until it is done.
    const json& field(const json& obj, const char* key, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) fail(where, "missing field " + in_quotes(key));
        return *it;
    }

    // A key that is present with a JSON null still gives a non-null pointer, so the caller's type
    // check rejects it instead of using the default.
    const json* optional(const json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    // Both bounds are inclusive and are compared before any narrowing, so 4294967297 is reported
    // as out of range rather than becoming 1 in an int.
    long long integer(const json& v, const char* key, const std::string& where, long long lo,
                      long long hi) const {
        long long out = 0;
        if (!as_integer(v, out)) fail(where, "field " + in_quotes(key) + " must be an integer");
        if (out < lo || out > hi) {
            fail(where, "field " + in_quotes(key) + " out of range: " + std::to_string(out));
        }
        return out;
    }

    // lo and hi must themselves lie within int, because the cast relies on them alone.
    int int_field(const json& obj, const char* key, const std::string& where, long long lo,
                  long long hi) const {
        return static_cast<int>(integer(field(obj, key, where), key, where, lo, hi));
    }

    double number_field(const json& obj, const char* key, const std::string& where) const {
        const json& v = field(obj, key, where);
        if (!v.is_number()) fail(where, "field " + in_quotes(key) + " must be a number");
        double d = v.get<double>();
        if (!std::isfinite(d)) fail(where, "field " + in_quotes(key) + " must be finite");
        return d;
    }

    const std::string& string_of(const json& v, const char* key, const std::string& where) const {
        if (!v.is_string()) fail(where, "field " + in_quotes(key) + " must be a string");
        return v.get_ref<const std::string&>();
    }

    const std::string& string_field(const json& obj, const char* key,
                                    const std::string& where) const {
        return string_of(field(obj, key, where), key, where);
    }

    // The fallback stands in for an absent key only; 0, "true" or null is an error.
    bool bool_field(const json& obj, const char* key, const std::string& where,
                    bool fallback) const {
        const json* v = optional(obj, key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(where, "field " + in_quotes(key) + " must be true or false");
        return v->get<bool>();
    }

    const json& array_field(const json& obj, const char* key, const std::string& where) const {
        const json& v = field(obj, key, where);
        if (!v.is_array()) fail(where, "field " + in_quotes(key) + " must be an array");
        return v;
    }

    const json& object_of(const json& v, const std::string& what, const std::string& where) const {
        if (!v.is_object()) fail(where, what + " must be a JSON object");
        return v;
    }

    json parse_json(const std::string& text, const std::string& file) const;
    Color parse_color(const std::string& text) const;
    std::vector<std::pair<std::string, PropertyValue>> properties(const json& owner,
                                                                  const std::string& where) const;
    int depth_property(const json& layer, const std::string& where, int fallback) const;
    void read_tilesets(const json& map);
    Tileset read_tileset_body(const json& ts, int first_gid, const std::string& where) const;
    void read_layers(const json& layers, int depth_from_group, bool group_visible, int nesting);
    void read_tile_layer(const json& layer, const std::string& where, int depth_from_group,
                         bool group_visible);
    void read_object_layer(const json& layer, const std::string& where);
    TileLayer::Cell cell_for(long long raw, const std::string& where) const;

    std::string path_;
    // Filled in place during the walk, so cell_for can look up the tilesets while layers are still
    // being added.
    RoomData room_;
    int tile_width_ = 16, tile_height_ = 16;
    int map_width_ = 0, map_height_ = 0;
};

json MapReader::parse_json(const std::string& text, const std::string& file) const {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw RoomError(file + ": bad JSON: " + e.what());
    }
}

// With eight digits the alpha comes first: "#80ff0040" gives the bytes 255, 0, 64 and alpha 128.
// Six digits mean an opaque colour, and the leading # may be left out.
Color MapReader::parse_color(const std::string& text) const {
    std::string hex = text.starts_with('#') ? text.substr(1) : text;
    bool ok = hex.size() == 6 || hex.size() == 8;
    // The digits are checked before std::stoi sees them, since it would stop quietly at a bad
    // second digit and throw its own exception type at a bad first one. The cast is needed because
    // isxdigit is undefined for negative chars.
    for (char c : hex) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
    if (!ok) fail("", "bad backgroundcolor " + in_quotes(text) + " (#rrggbb or #aarrggbb)");
    auto byte = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
    };
    size_t rgb = hex.size() == 8 ? 2 : 0;
    return Color{byte(rgb), byte(rgb + 2), byte(rgb + 4), hex.size() == 8 ? byte(0) : uint8_t{255}};
}

// Keeps the file's order and any repeated names, and gives an empty list when the owner has no
// properties. The declared type picks the variant's alternative, so later std::get_if calls can
// depend on it; a property without a type counts as a string.
std::vector<std::pair<std::string, PropertyValue>> MapReader::properties(
    const json& owner, const std::string& where) const {
    std::vector<std::pair<std::string, PropertyValue>> out;
    const json* props = optional(owner, "properties");
    if (!props) return out;
    if (!props->is_array()) fail(where, "field 'properties' must be an array");
    for (const json& p : *props) {
        object_of(p, "a property", where);
        std::string name = string_field(p, "name", where);
        std::string at = where + "property " + in_quotes(name) + ": ";
        std::string type = "string";
        if (const json* t = optional(p, "type")) type = string_of(*t, "type", at);
        const json& v = field(p, "value", at);
        auto wrong = [&]() {
            fail(at, "wrong property type (" + type + " expected, got " + v.type_name() + ")");
        };
        if (type == "bool") {
            if (!v.is_boolean()) wrong();
            out.emplace_back(name, v.get<bool>());
        } else if (type == "int" || type == "object") {
            // An object property holds another object's id, so it is stored as a plain integer. A
            // value written as 3.0 is stored as 3.
            long long n = 0;
            if (!as_integer(v, n)) wrong();
            out.emplace_back(name, n);
        } else if (type == "float") {
            // A whole number is fine here and is still stored as a double, so a float property of
            // 2 never ends up in the integer alternative.
            if (!v.is_number() || !std::isfinite(v.get<double>())) wrong();
            out.emplace_back(name, v.get<double>());
        } else if (type == "string" || type == "color" || type == "file") {
            if (!v.is_string()) wrong();
            out.emplace_back(name, v.get<std::string>());
        } else {
            fail(at, "unsupported property type " + in_quotes(type));
        }
    }
    return out;
}

// Goes through properties, so a malformed property of another name fails the layer as well. When
// depth appears twice the last one wins.
int MapReader::depth_property(const json& layer, const std::string& where, int fallback) const {
    int depth = fallback;
    for (const auto& [name, value] : properties(layer, where)) {
        if (name != "depth") continue;
        // Only the int and object types give a long long, so a depth declared as float is refused
        // even when its value is 5.0.
        const long long* d = std::get_if<long long>(&value);
        if (!d || *d < INT_MIN || *d > INT_MAX) {
            fail(where, "property 'depth': wrong property type (int expected)");
        }
        depth = static_cast<int>(*d);
    }
    return depth;
}

// Shared by tilesets embedded in the map and those in their own file. first_gid is passed in
// because it belongs to the map's entry in both cases, not to the tileset body.
Tileset MapReader::read_tileset_body(const json& ts, int first_gid,
                                     const std::string& where) const {
    Tileset out;
    out.first_gid = first_gid;
    out.sprite = string_field(ts, "name", where);
    if (out.sprite.empty()) fail(where, "tileset has an empty name");
    out.tile_count = int_field(ts, "tilecount", where, 0, INT_MAX);
    return out;
}

void MapReader::read_tilesets(const json& map) {
    const json* list = optional(map, "tilesets");
    if (!list) return;
    if (!list->is_array()) fail("", "field 'tilesets' must be an array");
    namespace fs = std::filesystem;
    // Each entry adds exactly one tileset in file order. Cells store an index into this vector, so
    // it must not be sorted or thinned out later.
    for (const json& ts : *list) {
        object_of(ts, "a tileset", "");
        // The upper bound is the largest gid left once the flag bits are cleared; a tileset
        // starting above it could never be matched.
        int first_gid = int_field(ts, "firstgid", "", 1, static_cast<long long>(~flip_bits));
        std::string where = "tileset at firstgid " + std::to_string(first_gid) + ": ";
        const json* source = optional(ts, "source");
        if (!source) {
            room_.tilesets.push_back(read_tileset_body(ts, first_gid, where));
            continue;
        }
        const std::string& rel = string_of(*source, "source", where);
        // A relative source is taken from the map's own folder, not from the working directory. An
        // absolute one replaces that folder, as the path operator defines.
        fs::path file = fs::path(path_).parent_path() / rel;
        if (file.extension() == ".tsx") {
            fail(where, "XML tileset " + in_quotes(rel) + " is not supported; save it as .tsj");
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) fail(where, "cannot open tileset file " + in_quotes(file.string()));
        std::ostringstream text;
        text << in.rdbuf();
        // Errors inside the tileset are the tileset file's fault, so name that file.
        MapReader inner(file.string());
        json body = inner.parse_json(text.str(), file.string());
        inner.object_of(body, "the tileset", "");
        room_.tilesets.push_back(inner.read_tileset_body(body, first_gid, ""));
    }
}

// Finds the tileset with the highest first_gid not above the gid. With tilesets at 1 (100 tiles)
// and 101 (50 tiles), gid 120 gives index 1 and frame 19, while gid 151 would be frame 50 and
// fails.
TileLayer::Cell MapReader::cell_for(long long raw, const std::string& where) const {
    // Checked before the cast to 32 bits, which would wrap 4294967301 round to the valid-looking
    // gid 5.
    if (raw < 0 || raw > static_cast<long long>(UINT32_MAX)) {
        fail(where, "bad tile gid " + std::to_string(raw));
    }
    uint32_t gid = static_cast<uint32_t>(raw) & ~flip_bits;
    // Zero means no tile, tested after the flags are gone; the default Cell carries sprite -1.
    if (gid == 0) return {};
    int best = -1;
    for (size_t i = 0; i < room_.tilesets.size(); ++i) {
        const Tileset& ts = room_.tilesets[i];
        // The tilesets need not be sorted by first_gid. The strict comparison keeps the earlier
        // one when two start at the same gid.
        if (static_cast<uint32_t>(ts.first_gid) <= gid &&
            (best < 0 || ts.first_gid > room_.tilesets[best].first_gid)) {
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) {
        const Tileset& ts = room_.tilesets[best];
        uint32_t frame = gid - static_cast<uint32_t>(ts.first_gid);
        // A gid past the tileset's last tile falls in a gap between tilesets and goes on to the
        // failure below. A tileset with no tiles therefore matches nothing.
        if (frame < static_cast<uint32_t>(ts.tile_count)) {
            return {best, static_cast<int>(frame)};
        }
    }
    fail(where, "gid " + std::to_string(gid) + " out of range of every tileset");
}

// Builds the layer in a local and adds it to the room only after every cell has resolved. The
// format checks come first so that an unsupported export gets a message about its encoding, not
// about its data.
void MapReader::read_tile_layer(const json& layer, const std::string& where, int depth_from_group,
                                bool group_visible) {
    if (optional(layer, "chunks")) fail(where, "infinite maps (chunks) are not supported");
    if (const json* enc = optional(layer, "encoding")) {
        const std::string& e = string_of(*enc, "encoding", where);
        if (e != "csv") fail(where, "unsupported encoding " + in_quotes(e));
    }
    if (const json* comp = optional(layer, "compression")) {
        const std::string& c = string_of(*comp, "compression", where);
        if (!c.empty()) fail(where, "unsupported encoding (compression " + in_quotes(c) + ")");
    }
    TileLayer out;
    out.name = string_field(layer, "name", where);
    // A hidden group hides everything inside it, whatever the layer's own flag says.
    out.visible = group_visible && bool_field(layer, "visible", where, true);
    out.depth = depth_property(layer, where, depth_from_group);
    for (const auto& [name, value] : properties(layer, where)) {
        if (name != "instances") continue;
        const std::string* kind = std::get_if<std::string>(&value);
        // An empty kind is refused because an empty instance_kind is how a layer says that it is
        // plain scenery.
        if (!kind || kind->empty())
            fail(where, "property 'instances': wrong property type (kind name expected)");
        out.instance_kind = *kind;
    }
    // The layer's own size is used when given; the map's size is only the default.
    out.width = optional(layer, "width") ? int_field(layer, "width", where, 1, max_tiles_per_side)
                                         : map_width_;
    out.height = optional(layer, "height")
                     ? int_field(layer, "height", where, 1, max_tiles_per_side)
                     : map_height_;
    out.tile_width = tile_width_;
    out.tile_height = tile_height_;

    const json& data = field(layer, "data", where);
    if (data.is_string()) fail(where, "unsupported encoding (data is a string, expected CSV)");
    if (!data.is_array()) fail(where, "field 'data' must be an array");
    size_t expected = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
    if (data.size() != expected) {
        fail(where, "data length " + std::to_string(data.size()) + " != width*height " +
                        std::to_string(expected));
    }
    // Reserving comes after the length check, so the size is that of an array already in memory,
    // not just a number claimed by the file.
    out.cells.reserve(expected);
    // Tiled stores rows from the top, so cell i is at column i % width and row i / width: in a
    // layer 20 wide, index 45 is column 5 of row 2.
    for (size_t i = 0; i < data.size(); ++i) {
        long long raw = 0;
        if (!as_integer(data[i], raw)) {
            fail(where, "bad tile gid at index " + std::to_string(i) + " (not an integer)");
        }
        out.cells.push_back(cell_for(raw, where));
    }
    room_.tile_layers.push_back(std::move(out));
}

// Appends to one list shared by all object layers, so creation order is layer order and then order
// within the layer. The layer's depth and visibility play no part here.
void MapReader::read_object_layer(const json& layer, const std::string& where) {
    const json& objects = array_field(layer, "objects", where);
    for (const json& obj : objects) {
        object_of(obj, "an object", where);
        PlacedInstance inst;
        // The id is read first so that every later message about this object can name it.
        inst.tiled_id = int_field(obj, "id", where, INT_MIN, INT_MAX);
        std::string at = "object " + std::to_string(inst.tiled_id) + ": ";
        if (optional(obj, "template")) fail(at, "object templates are not supported");
        // Tiled 1.8 writes "type"; later versions write "class".
        for (const char* key : {"type", "class"}) {
            // The first key with text wins: an empty type lets class supply the kind, and a filled
            // type means class is not looked at.
            if (const json* k = optional(obj, key); k && inst.kind.empty()) {
                inst.kind = string_of(*k, key, at);
            }
        }
        if (inst.kind.empty()) fail(at, "object has no kind (set its type or class)");
        inst.x = number_field(obj, "x", at);
        inst.y = number_field(obj, "y", at);
        if (optional(obj, "rotation")) {
            double rotation = number_field(obj, "rotation", at);
            // Zero is handled apart so that negating it does not store -0.0. A rotation of 90
            // becomes an angle of -90.
            inst.angle = rotation == 0 ? 0 : -rotation;  // Tiled turns clockwise, we don't
        }
        inst.properties = properties(obj, at);
        room_.instances.push_back(std::move(inst));
    }
}

// Walks the layers in file order and goes into groups as it meets them, handing down the depth and
// visibility gathered so far. Image layers are skipped without a message, while an unknown type is
// an error.
void MapReader::read_layers(const json& layers, int depth_from_group, bool group_visible,
                            int nesting) {
    // The top level counts as 0, so 64 groups inside each other still pass and a 65th fails. The
    // limit keeps the recursion from running out of stack.
    if (nesting > max_group_depth) fail("", "group layers nested too deeply");
    for (const json& layer : layers) {
        object_of(layer, "a layer", "");
        std::string where = "layer";
        // The name only serves messages here, so a missing or non-string one is tolerated;
        // read_tile_layer is stricter and demands it.
        if (const json* n = optional(layer, "name"); n && n->is_string()) {
            where += " " + in_quotes(n->get<std::string>());
        }
        where += ": ";
        const std::string& type = string_field(layer, "type", where);
        if (type == "tilelayer") {
            read_tile_layer(layer, where, depth_from_group, group_visible);
        } else if (type == "objectgroup") {
            read_object_layer(layer, where);
        } else if (type == "group") {
            // A group's depth is the default of the tile layers inside it.
            int depth = depth_property(layer, where, depth_from_group);
            bool visible = group_visible && bool_field(layer, "visible", where, true);
            read_layers(array_field(layer, "layers", where), depth, visible, nesting + 1);
        } else if (type != "imagelayer") {
            fail(where, "unknown layer type " + in_quotes(type));
        }
    }
}

RoomData MapReader::read(const std::string& text) {
    json map = parse_json(text, path_);
    object_of(map, "the map", "");
    room_.path = path_;
    // The room is named after its file: rooms/cave.tmj becomes cave.
    room_.name = std::filesystem::path(path_).stem().string();

    const std::string& orientation = string_field(map, "orientation", "");
    if (orientation != "orthogonal") fail("", "unsupported orientation " + in_quotes(orientation));
    if (bool_field(map, "infinite", "", false)) fail("", "infinite maps are not supported");
    map_width_ = int_field(map, "width", "", 1, max_tiles_per_side);
    map_height_ = int_field(map, "height", "", 1, max_tiles_per_side);
    tile_width_ = int_field(map, "tilewidth", "", 1, 1 << 16);
    tile_height_ = int_field(map, "tileheight", "", 1, 1 << 16);
    // The product can reach 2^36, so it is formed in 64 bits and compared with INT_MAX before it
    // becomes an int.
    long long pw = static_cast<long long>(map_width_) * tile_width_;
    long long ph = static_cast<long long>(map_height_) * tile_height_;
    if (pw > INT_MAX || ph > INT_MAX) fail("", "map is too large");
    room_.width = static_cast<int>(pw);
    room_.height = static_cast<int>(ph);
    if (const json* bg = optional(map, "backgroundcolor")) {
        room_.background = parse_color(string_of(*bg, "backgroundcolor", ""));
    }

    read_tilesets(map);
    // The starting depth is taken from TileLayer's own default, so the two cannot drift apart.
    read_layers(array_field(map, "layers", ""), TileLayer{}.depth, true, 0);
    // The explicit move is needed because a member, unlike a local, would be copied on return.
    return std::move(room_);
}

}  // namespace

// path_for_errors also names the room and locates external tilesets, so it has to be the map's
// real path whenever the map refers to tileset files.
RoomData parse_room(const std::string& json_text, const std::string& path_for_errors) {
    try {
        return MapReader(path_for_errors).read(json_text);
    } catch (const json::exception& e) {
        // Every access is checked first; this only keeps a missed one from escaping as a
        // foreign exception type.
        throw RoomError(path_for_errors + ": " + e.what());
    }
}

RoomData load_room_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RoomError(path + ": cannot open file");
    std::ostringstream text;
    // An empty file leaves an empty string here, which parse_room then reports as bad JSON.
    text << in.rdbuf();
    if (in.bad()) throw RoomError(path + ": cannot read file");
    return parse_room(text.str(), path);
}

}  // namespace eng
