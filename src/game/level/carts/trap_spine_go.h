#pragma once
#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/level/trap_spine.h"

class block_spine_am;

/**
 * A spiked cart that drives along a floor at one pixel a step with a lid on top.
 * It turns at walls (not at the rail-bridge tile), at ledges and where it meets
 * another cart; it kills the enemies and spoils the coins in its way. The two kinds
 * differ only in where they start going and where in the step they look ahead.
 */
class trap_spine_go final : public trap_spine {
public:
    struct Params {
        double start_speed = 1;   // px per step, signed
        bool meets_first = true;  // looks for carts ahead before its walls and ledges
    };

    /** At creation: the cart's body, its speed and its lid. */
    void on_create() override;
    /** Each step: carts ahead, the lid, the freeze, walls, ledges, kills, coins, motion. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    /** The tile frame of the rail bridge, the one block a cart rolls through. */
    static constexpr int bridge_frame = 236;

    double speed = 0;      // px per step; its sign is the direction
    eng::Handle block_am;  // the lid, none while it is removed
    eng::JointId joint = 0;

    block_spine_am* lid() const;

private:
    const Params& params() const { return kind().variant<Params>(); }
    void meet_carts();
    void keep_lid();
    void make_lid();
    void turn_at_walls();
    void turn_at_ledges();
    void clear_the_way();
    void move();
    bool wall_on(double line_x) const;
};
