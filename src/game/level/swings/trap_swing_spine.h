#pragma once
#include "game/level/swings/swing_motion.h"
#include "game/level/trap_spine.h"

/**
 * Spiked balls on ropes: hazards that swing between two bounds or turn full circles
 * round their pivot. The kinds differ only in their numbers, one row each.
 */
class trap_swing_spine final : public trap_spine {
public:
    using Params = game::SwingRange;
    /** At creation: its picture, depth and a moving body; the pivot waits for the room. */
    void on_create() override;
    /** Once the room's instances all exist: hangs from its pivot, or goes. */
    void on_room_start() override;
    /** Each begin step: one made after the room loaded hangs before it first moves. */
    void on_begin_step() override;
    /** Each step: the pause freeze, then one step of the swing. */
    void on_step() override;
    /** The rope, one piece short of the ball, then the ball. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

    game::SwingMotion swing;

private:
    const Params& range() const { return kind().variant<Params>(); }
    void hang_or_leave();
};
