#pragma once
#include "game/level/block.h"
#include "game/level/swings/swing_motion.h"

/**
 * A swinging platform: ground that hangs on a rope and carries the soldier. The two
 * kinds differ only in the way they first swing.
 */
class trap_swing_block final : public block {
public:
    using Params = game::SwingRange;
    /** At creation: its plank, a moving body and its two attachments; the pivot waits. */
    void on_create() override;
    /** Once the room's instances all exist: hangs from its pivot, or goes with its attachments. */
    void on_room_start() override;
    /** Each begin step: hangs if made after the room loaded; the second attachment follows. */
    void on_begin_step() override;
    /** Each step: the pause freeze, then one step of the swing. */
    void on_step() override;
    /** The whole rope, then the plank. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

    game::SwingMotion swing;
    eng::Handle attachment, attachment1;

private:
    const Params& range() const { return kind().variant<Params>(); }
    void hang_or_leave();
};

/**
 * The bolt where the rope meets a platform: a body pinned to the platform's origin by
 * a joint of length 0, touching nothing.
 */
class trap_swing_spine_don_use : public eng::Instance {
public:
    /** At creation: its bolt and its body. */
    void on_create() override;
    /** Each step: the pause freeze for physics objects. */
    void on_step() override;
};

/** The platform's second bolt, which it also puts in place each begin step. */
class trap_swing_spine_don_use1 final : public trap_swing_spine_don_use {};
