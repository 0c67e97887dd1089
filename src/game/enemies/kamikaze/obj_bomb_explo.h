#pragma once
#include "engine/core/instance.h"

/**
 * The blast an enemy bomb or shell leaves. It only hurts the soldier, by his own test,
 * while its frame is one of its dangerous ones; enemies never feel it.
 */
class obj_bomb_explo final : public eng::Instance {
public:
    static constexpr int depth_drawn = 101;
    /** The frames that hurt; a blast started at frame 0 is harmless for its first frame. */
    static constexpr int first_dangerous_frame = 1;
    static constexpr int last_dangerous_frame = 3;

    /** At creation: its sheet from frame 0, and the bang when it can be seen. */
    void on_create() override;
    /** Each step: frozen while paused, drawn behind most things. */
    void on_step() override;
    /** When the sheet has played once. */
    void on_animation_end() override { destroy(); }
};
