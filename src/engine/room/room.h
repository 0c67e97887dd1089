#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/types.h"

namespace eng {

/** A custom property of a placed object: Tiled's bool, int, float, string (and color, file as
 * string). */
using PropertyValue = std::variant<bool, long long, double, std::string>;

struct PlacedInstance {
    int tiled_id = 0;     // the object's id in the map, for error messages
    std::string kind;     // registry name
    double x = 0, y = 0;  // the instance's origin
    double xscale = 1, yscale = 1, angle = 0;
    std::vector<std::pair<std::string, PropertyValue>> properties;
};

/** One tile of scenery: which sprite frame is drawn at which cell. */
struct TileLayer {
    std::string name;
    int depth = 1000000;  // from the layer property "depth"; default is behind everything
    bool visible = true;
    /**
     * Layer property "instances": every tile of the layer becomes an instance of
     * this kind at the tile's top-left corner, showing the tile's frame, so solid
     * ground is painted as tiles. The layer itself is then not drawn.
     */
    std::string instance_kind;
    int width = 0, height = 0;  // in tiles
    int tile_width = 16, tile_height = 16;
    struct Cell {
        int sprite = -1;  // index into RoomData::tilesets, -1 empty
        int frame = 0;
    };
    std::vector<Cell> cells;  // width * height
};

struct Tileset {
    std::string sprite;  // sprite whose frames are the tiles, in tile id order
    int first_gid = 1;
    int tile_count = 0;
};

struct RoomData {
    std::string name;
    std::string path;
    int width = 0, height = 0;  // room pixels
    Color background = colors::black;
    std::vector<Tileset> tilesets;
    std::vector<TileLayer> tile_layers;
    std::vector<PlacedInstance> instances;  // creation order
};

/** "file: object 12: reason" */
class RoomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * Reads a Tiled JSON map (.tmj). Throws RoomError naming the file, the object
 * id where one is at fault, and the reason. Kind names are not checked here;
 * the game checks them against its registry before entering the room.
 */
RoomData load_room_file(const std::string& path);
RoomData parse_room(const std::string& json_text, const std::string& path_for_errors);

}  // namespace eng
