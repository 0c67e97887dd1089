#pragma once
#include "engine/core/instance.h"

/**
 * The bomb's blast. It deals nothing itself: enemies test it and take the bomb
 * damage while its frame is below 5. Created at frame 1 and gone at the end of its sheet.
 */
class char_bomb_explo : public eng::Instance {
public:
    /** At creation: the blast sheet from frame 1, its depth and its sound. */
    void on_create() override;
    /** Every step: the pause freeze, and its depth kept in front. */
    void on_step() override;
    /** When the sheet has played once. */
    void on_animation_end() override { destroy(); }
};
