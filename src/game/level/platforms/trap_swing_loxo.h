#pragma once
#include "game/level/block.h"

class char_;

/**
 * The spring pad: ground that throws a player landing on it upward and then plays
 * its bounce, ignoring him until the bounce is over. It never moves.
 */
class trap_swing_loxo final : public block {
public:
    /** At creation: at rest on frame 0, with a static body. */
    void on_create() override;
    /** Each step: the pause freeze, then the throw of a landing player. */
    void on_step() override;
    /** When the bounce ends: at rest again on frame 0. */
    void on_animation_end() override;

    void fields(eng::FieldVisitor& v) override;

    bool at_rest() const { return image_speed == 0; }

    // The soldier's vertical speed as the pad's last step saw it: the ground stops a fall
    // inside the physics step, so a landing shows as that speed with him on the pad now.
    double fall_seen = 0;

private:
    void throw_up(char_& player);
};
