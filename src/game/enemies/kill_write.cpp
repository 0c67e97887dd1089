/*
 * Marks enemies in a rectangle as killed by setting hp to -1, leaving the death itself to each
 * enemy. Both public calls share write(), which asks for one hit per family, obj_dog first and
 * then enemi_flip_parent, so kill_write() returns 0 to 2 and kill_write_first() stops after its
 * first hit.
 */
#include "game/enemies/kill_write.h"

#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

namespace game {

namespace {

int write(eng::Game& g, double x1, double y1, double x2, double y2, bool first_only,
          const eng::Instance* notme) {
    const eng::KindInfo* families[] = {&g.registry().of<obj_dog>(),
                                       &g.registry().of<enemi_flip_parent>()};
    int written = 0;
    for (const eng::KindInfo* family : families)
        if (auto* e = static_cast<Enemy*>(
                g.collision().rectangle(x1, y1, x2, y2, *family, false, notme))) {
            e->hp = -1;
            ++written;
            if (first_only) break;
        }
    return written;
}

}  // namespace

int kill_write(eng::Game& g, double x1, double y1, double x2, double y2,
               const eng::Instance* notme) {
    return write(g, x1, y1, x2, y2, false, notme);
}

int kill_write_first(eng::Game& g, double x1, double y1, double x2, double y2) {
    return write(g, x1, y1, x2, y2, true, nullptr);
}

}  // namespace game
