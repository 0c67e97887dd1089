#include "level/room_check.h"

#include <algorithm>
#include <sstream>

#include "engine/room/room.h"
#include "game/game_setup.h"
#include "support/test_game.h"

namespace room_check {

namespace {

// Boxes are open on the right; a query rectangle is closed, so it stops this much short.
constexpr double hair = 1.0 / 1024;
constexpr const char* teleporter = "tele_port_putton_room";

struct Checker {
    const std::string& name;
    std::vector<Problem> problems;

    void add(const eng::PlacedInstance* p, std::string rule) {
        Problem pr{name, 0, "", 0, 0, std::move(rule)};
        if (p) {
            pr.object = p->tiled_id;
            pr.kind = p->kind;
            pr.x = p->x;
            pr.y = p->y;
        }
        problems.push_back(std::move(pr));
    }
};

std::string where(const eng::Instance& i) {
    std::ostringstream s;
    s << i.kind_name() << " at " << i.x << ", " << i.y;
    return s.str();
}

/** The instance the room made for a placed object, or what stands in its place. */
eng::Instance* made_for(eng::Game& g, const eng::PlacedInstance& p,
                        std::set<const eng::Instance*>& taken) {
    const eng::KindInfo& ground = *g.registry().find("block");
    eng::Instance* stand_in = nullptr;
    for (eng::Instance* i : g.ordered()) {
        if (!i->alive() || taken.count(i) || i->xstart != p.x || i->ystart != p.y) continue;
        if (i->kind_name() == p.kind) {
            taken.insert(i);
            return i;
        }
        // A kind that hands over to another at its creation (a spike root) leaves that one.
        if (!stand_in && !i->is_a(ground)) stand_in = i;
    }
    if (stand_in) taken.insert(stand_in);
    return stand_in;
}

void check_ground(Checker& c, eng::Game& g, const eng::PlacedInstance& p, eng::Instance& i) {
    const eng::KindInfo& ground = *g.registry().find("block");
    if (g.registry().find(p.kind)->is_a(ground) || lives_in_ground().count(p.kind)) return;
    for (eng::Instance* b : g.collision().place_all(i, i.x, i.y, ground))
        if (b != &i) {
            c.add(&p, "inside solid ground (" + where(*b) + ")");
            return;
        }
}

void check_coin(Checker& c, eng::Game& g, const eng::PlacedInstance& p, eng::Instance& i) {
    if (!i.is_a(*g.registry().find("obj_coin5"))) return;
    const eng::Box b = i.bbox();
    // It falls until the first ground under it.
    double floor = g.room_height();
    for (eng::Instance* under :
         g.collision().rectangle_all(b.left, b.top, b.right - hair, g.room_height(),
                                     *g.registry().find("block"), false, nullptr)) {
        const double top = under->bbox().top;
        if (top >= b.top) floor = std::min(floor, top);
    }
    if (eng::Instance* h = g.collision().rectangle(
            b.left, b.top, b.right - hair, floor, *g.registry().find("trap_spine"), false, nullptr))
        c.add(&p, "coin over a hazard (" + where(*h) + ")");
}

void check_teleporter(Checker& c, const eng::PlacedInstance& p,
                      const std::function<bool(const std::string&)>& built) {
    const auto& order = game::room_order();
    const auto here = std::find(order.begin(), order.end(), c.name);
    if (here == order.end()) {
        c.add(&p, "teleporter in a room outside the room order: it has no next room");
        return;
    }
    const auto next = here + 1;
    if (next == order.end() || next->empty()) {
        c.add(&p, "teleporter: the room order names no room after this one");
        return;
    }
    if (built(*next)) return;
    // Levels are built in order: the last one built may lead on to the next level to come.
    auto is_level = [](const std::string& n) { return n.rfind("Level_", 0) == 0; };
    if (!is_level(c.name) || !is_level(*next)) {
        c.add(&p, "teleporter: its next room " + *next + " does not exist");
        return;
    }
    for (auto later = next + 1; later != order.end(); ++later)
        if (is_level(*later) && built(*later)) {
            c.add(&p, "teleporter: its next room " + *next + " does not exist, though " + *later +
                          " after it does");
            return;
        }
}

}  // namespace

std::string describe(const Problem& p) {
    std::ostringstream s;
    s << p.room << ": ";
    if (p.object != 0)
        s << "object " << p.object << " (" << p.kind << " at " << p.x << ", " << p.y << "): ";
    s << p.rule;
    return s.str();
}

const std::set<std::string>& lives_in_ground() {
    static const std::set<std::string> kinds{
        "trap_stop_block",  // turns platforms and gears inside walls
        "jet_stop_block",   // a barrier for flyers, drawn over anything
        "trap_spine2",      // a spike that makes its own ground tile
        // rotating squares stand around the core tiles they make themselves
        "trap_square",
        "trap_square_90",
        "trap_square1",
        "trap_square11_90",
        "trap_square11",
        "trap_square1r_90",
        // gears roll half sunk in a floor, drawn behind it
        "trap_gear_go_right",
        "trap_gear_go_left",
        // crosses of a row pop out of the floor they are set in
        "trap_cross_line",
        // an arena gate stands in the wall it makes
        "trap_door",
    };
    return kinds;
}

std::vector<Problem> check_room(const std::string& name, const std::string& json_text,
                                const std::function<bool(const std::string&)>& built) {
    Checker c{name, {}};
    const eng::RoomData data = eng::parse_room(json_text, name);
    test::TestGame tg{test::TestGame::Real{}};
    eng::Game& g = tg.game();

    for (const eng::TileLayer& layer : data.tile_layers)
        if (!layer.instance_kind.empty() && !g.registry().find(layer.instance_kind))
            c.add(nullptr,
                  "layer " + layer.name + " places an unknown kind " + layer.instance_kind);
    for (const eng::PlacedInstance& p : data.instances)
        if (!g.registry().find(p.kind)) c.add(&p, "unknown kind");
    // A room with unknown kinds cannot be entered; the rest waits for them.
    if (!c.problems.empty()) return c.problems;

    tg.load_room(json_text);
    std::set<const eng::Instance*> taken;
    for (const eng::PlacedInstance& p : data.instances) {
        if (p.kind == teleporter) check_teleporter(c, p, built);
        eng::Instance* i = made_for(g, p, taken);
        if (!i) continue;  // gone at its creation, leaving nothing in its place
        check_ground(c, g, p, *i);
        check_coin(c, g, p, *i);
    }
    return c.problems;
}

}  // namespace room_check
