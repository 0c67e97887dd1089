#pragma once
#include "game/bosses/framework/boss_part.h"

/**
 * The ground cannon at the building's foot: after 100 frames of the soldier on its line
 * along the floor it fires a volley of six bullets. A roof barrage holds its count back.
 */
class boss_building_canon12 final : public boss_part {
public:
    static constexpr double line_reach = 160, line_up = 5;
    static constexpr int count_to_fire = 100;
    static constexpr int volley = 6;

    /** At creation: still, not damageable. */
    void on_create() override;
    /** Each step: the freeze, its wreck below zero, waking, the count. */
    void on_step() override;
    /** At each end of its firing: one bullet; after the sixth it stops. */
    void on_animation_end() override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override { draw_part(); }
    void fields(eng::FieldVisitor& v) override;

    int count = 0;
    int bullet = 0;
};

/** What is left of the ground cannon: a still picture that flashes with the building. */
class boss_building_gun1_explotion1 final : public eng::Instance {
public:
    /** At creation: its picture, without animation. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override;
};
