/*
 * Places instances by their boxes, brings the soldier to rest with full hearts or drops him, and
 * reads back sounds and sprites, so contact tests can start from exact positions.
 */
#include "heads/heads_room.h"

#include <cmath>
#include <stdexcept>

namespace heads_test {

void put(eng::Instance& i, double left, double top) {
    const eng::Box b = i.bbox();
    i.x += left - b.left;
    i.y += top - b.top;
    if (i.body) i.body->set_position(i.x, i.y);
}

char_& ready_soldier(World& w) {
    w.arrive();
    char_* p = w.game().first<char_>();
    if (!p) throw std::runtime_error("no soldier");
    // Rest means no vertical speed and an unchanged y, with at most 120 steps of waiting.
    for (int s = 0; s < 120 && !(p->body->vy() == 0 && p->y == p->yprevious); ++s) w.step();
    p->hp = p->hpmax = 3;
    return *p;
}

void drop_soldier(World& w, char_& p) {
    p.body->set_position(p.x, p.y - 40);
    p.y -= 40;
    p.body->set_velocity(0, 1);
    w.step();
}

double last_row(const eng::Instance& i) {
    return std::round(i.bbox().bottom) - 1;
}

int sounds(World& w, const std::string& name, int priority) {
    int n = 0;
    // A call at another priority adds 1000, so it cannot pass for a small expected count.
    for (const eng::SoundCall& c : w.game().audio().calls())
        if (c.name == name) n += c.priority == priority ? 1 : 1000;
    return n;
}

bool sprite_is(const eng::Instance& i, const char* name) {
    return i.sprite && i.sprite->name == name;
}

}  // namespace heads_test
