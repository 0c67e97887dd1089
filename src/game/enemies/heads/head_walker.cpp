/*
 * Sets up a simple walker from the numbers its kind returns in start(), then steers it each step
 * by flipping the sign of speed, which also decides its facing.
 */
#include "game/enemies/heads/head_walker.h"

#include "engine/core/game.h"

namespace game {

void HeadWalker::on_create() {
    const Start s = start();
    make_body(s.body);
    set_sprite(s.sprite);
    hp = s.hp;
    speed = s.speed;
    hit = 0;
    flip = 0;
    boom = 0;
    image_xscale = speed < 0 ? -1 : 1;
}

void HeadWalker::motion() {
    // The second test sees the flipped speed: with walls on both sides, 0.7 becomes -0.7 and then
    // 0.7 again.
    if (speed > 0 && wall_beside(1)) speed = -speed;
    if (speed < 0 && wall_beside(-1)) speed = -speed;
    if (block_at(x, y + 1)) {
        if (speed > 0 && !ground_under_corner(1, head_ledge_reach)) speed = -speed;
        if (speed < 0 && !ground_under_corner(-1, head_ledge_reach)) speed = -speed;
    }
    if (body) body->set_velocity(speed, body->vy());
    if (speed != 0) image_xscale = speed < 0 ? -1 : 1;
}

}  // namespace game
