#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/game.h"

namespace test {

/** What a character of an ascii room places, at the tile's top-left plus (dx, dy). */
struct Marker {
    std::string kind;
    int dx = 0, dy = 0;
};

/** The soldier 'P', standing on the tile's bottom centre. */
std::map<char, Marker> soldier_marker();

/**
 * A room drawn as text, one character a 16 x 16 tile: '#' is ground (a block
 * from the ground tile layer), the markers place kinds, anything else is air.
 */
std::string ascii_room(const std::vector<std::string>& rows,
                       const std::map<char, Marker>& markers = soldier_marker());

/** A map of w x h tiles whose ground layer (CSV of 0/1) becomes blocks, with the given objects. */
std::string ground_room_json(int w, int h, const std::string& csv, const std::string& objects_json);

/** Live instances of exactly this kind (not its descendants), in creation order. */
std::vector<eng::Instance*> instances_named(eng::Game& g, const std::string& kind);

}  // namespace test
