/*
 * Checks at room level that each placed tank can fight where it stands, and throws when one
 * cannot. The room's solid tiles and placed blocks are first gathered into a set of 16 px cells.
 * From each tank's position and facing, two walks then probe that set pixel by pixel, one toward
 * the wall and one toward the ledge. The probes use the tank's own distances, so changing those
 * constants changes which rooms pass.
 */
#include "game/bosses/tank/tank_arena.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/registry.h"
#include "engine/room/room.h"
#include "game/bosses/tank/boss_tank_wheleup.h"
#include "game/level/block.h"

namespace game {

namespace {

using Tank = boss_tank_wheleup;
constexpr int tile = 16;

/** The room's solid ground as the map paints and places it, by tile. */
class Ground {
public:
    Ground(const eng::RoomData& room, const eng::Registry& r) : width_(room.width) {
        const eng::KindInfo& solid = r.of<block>();
        for (const eng::TileLayer& layer : room.tile_layers) {
            // A layer counts when its instance kind is block or derives from it; layers with no
            // known kind are skipped.
            const eng::KindInfo* kind = r.find(layer.instance_kind);
            if (!kind || !kind->is_a(solid)) continue;
            for (int row = 0; row < layer.height; ++row)
                for (int col = 0; col < layer.width; ++col)
                    if (layer.cells[static_cast<size_t>(row) * layer.width + col].sprite >= 0)
                        cells_.insert(
                            {col * layer.tile_width / tile, row * layer.tile_height / tile});
        }
        for (const eng::PlacedInstance& p : room.instances) {
            const eng::KindInfo* kind = r.find(p.kind);
            if (!kind || !kind->is_a(solid)) continue;
            cells_.insert({static_cast<int>(std::floor(p.x / tile)),
                           static_cast<int>(std::floor(p.y / tile))});
        }
    }
    // The floor matters left of and above the room: -1 / 16 gives cell -1, where a bare cast would
    // give 0 and match the first column or row.
    bool at(double px, double py) const {
        return cells_.count({static_cast<int>(std::floor(px / tile)),
                             static_cast<int>(std::floor(py / tile))}) > 0;
    }
    bool inside(double px) const { return px >= 0 && px < width_; }

private:
    int width_;
    std::set<std::pair<int, int>> cells_;
};

// An image_xscale property, whole or fractional, overrides the instance's own scale. The result is
// just the sign, and 0 counts as +1.
double placed_facing(const eng::PlacedInstance& p) {
    double facing = p.xscale;
    for (const auto& [name, value] : p.properties) {
        if (name != "image_xscale") continue;
        if (auto* d = std::get_if<double>(&value)) facing = *d;
        if (auto* i = std::get_if<long long>(&value)) facing = static_cast<double>(*i);
    }
    return facing < 0 ? -1 : 1;
}

const char* side(double dir) {
    return dir < 0 ? "left" : "right";
}

/** What keeps the tank at (x, y), first facing m, from its fight; empty when nothing does. */
std::string arena_fault(const Ground& g, double x, double y, double m) {
    if (!g.at(x, y + Tank::ledge_depth)) return "it stands on no ground";
    // It drives toward the side it looks at (-m) until the wall is close ahead...
    const double to_wall = -m;
    // With x 100 and m 1 the first probe is at 70 and moves left a pixel a pass. A wall tile
    // covering 32 to 48 is met at 47, when d is 23. Leaving the room ends the walk, so it cannot
    // run for ever.
    for (double d = 0;; ++d) {
        const double probe = x + to_wall * (Tank::wall_ahead + d);
        if (!g.inside(probe))
            return std::string("no wall on its ") + side(to_wall) + " before the room's edge";
        if (g.at(probe, y - Tank::wall_height)) break;
        // Tested after the wall, so ground is required under the origin up to the pixel before it
        // would stop, not beyond.
        if (!g.at(x + to_wall * d, y + Tank::ledge_depth))
            return std::string("the ground ends on its ") + side(to_wall) + " before the wall";
    }
    // ... then back until the ground ends ahead, with nothing in the way of its hull.
    const double to_ledge = m;
    // Starts again from the placed position, since the first walk has already covered the other
    // side. With x 100 and m 1, ground ending at 160 is found when d is 29.
    for (double d = 0;; ++d) {
        const double probe = x + to_ledge * (Tank::ledge_ahead + d);
        if (!g.inside(probe))
            return std::string("the ground on its ") + side(to_ledge) + " runs to the room's edge";
        if (!g.at(probe, y + Tank::ledge_depth)) break;
        // The hull's leading edge is half of 46, so 23 px ahead of the origin.
        if (g.at(x + to_ledge * (Tank::body_width / 2 + d), y - Tank::wall_height))
            return std::string("a wall stands on its ") + side(to_ledge) +
                   " before the ground ends";
    }
    return "";
}

}  // namespace

void check_tank_arenas(const eng::RoomData& room, const eng::Registry& r) {
    const eng::KindInfo* tanks = r.find(typeid(Tank));
    if (!tanks) return;
    const Ground ground(room, r);
    // The first tank with a fault throws, so later ones go unreported until it is mended.
    for (const eng::PlacedInstance& p : room.instances) {
        const eng::KindInfo* kind = r.find(p.kind);
        if (!kind || !kind->is_a(*tanks)) continue;
        const double m = placed_facing(p);
        const std::string fault = arena_fault(ground, p.x, p.y, m);
        if (fault.empty()) continue;
        throw eng::RoomError(
            room.path + ": object " + std::to_string(p.tiled_id) + ": " + p.kind + " at " +
            std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) +
            ": no arena for the tank: " + fault + " (it needs a wall on the side it first " +
            "drives to, " + side(-m) + " here, and the end of the ground on the other)");
    }
}

}  // namespace game
