#pragma once
#include "engine/core/instance.h"

/**
 * The player's bomb: falls as a body and counts its fuse on every step it rests
 * on ground or touches an enemy, a hazard or another bomb; past 25 counts it
 * turns into a char_bomb_explo.
 */
class char_boom : public eng::Instance {
public:
    /** At creation: the arming sheet and a falling body. */
    void on_create() override;
    /** Every step: pause freeze, fuse, water, and the room's edges. */
    void on_step() override;
    /** When a sheet ends: the arming sheet gives way to the blinking one. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override { v("time", time); }

    int time = 0;  // counted fuse steps; never goes back

protected:
    /** Makes the blast it turns into. */
    virtual void make_blast();

private:
    bool resting_on_ground() const;
    bool touching_fuse_kind() const;
    /** Adds one count; true when the bomb has gone off. */
    bool count_and_test();
};
