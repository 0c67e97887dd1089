#pragma once
#include "game/bosses/framework/boss_part.h"

/**
 * The building's main block: it wakes when the soldier comes within 128 px of its
 * front, and 100 frames later every part of the building may be hurt. Its hit points
 * are the fight's; below zero it becomes the burning wreck. It counts the flash down.
 */
class boss_building_1 final : public boss_part {
public:
    static constexpr double full_hp = 4000;
    static constexpr double wake_reach = 128;  // the square left of and above its origin
    static constexpr int wake_frames = 100;
    static constexpr int block_depth = 5;  // behind the soldier, in front of the ground tiles

    enum Alarm : int { wake = 0 };

    /** At creation: the fight's hit points, asleep and not damageable. */
    void on_create() override;
    /** Each step: the freeze, the end of the fight, the trigger. */
    void on_step() override;
    void on_alarm(int n) override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override { draw_part(); }
    /** Last in the frame: the fight's flash counts down here. */
    void on_frame_end() override;
    void fields(eng::FieldVisitor& v) override;

    int detec = 0;  // the trigger's latch
};

/**
 * The parts of the building that are never damageable (the roof tower, the cannons'
 * rail): hazards that flash with it and outlast it.
 */
class boss_building_still final : public boss_part {
public:
    struct Params {
        const char* sprite;
    };
    /** At creation: its picture; not damageable, ever. */
    void on_create() override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override { draw_part(); }
};

namespace game::building {

/** The building's main block, if it stands. */
boss_building_1* main_block(eng::Game& g);
/** Whether a soldier the boss may aim at has his box in the rectangle. */
bool player_in(const eng::Instance& self, double l, double t, double r, double b);
/** Whether a soldier the boss may aim at meets the line. */
bool player_on_line(const eng::Instance& self, double x1, double y1, double x2, double y2);
/** Whether the main block stands and is damageable: the other parts wake with it. */
bool main_block_active(eng::Game& g);

}  // namespace game::building
