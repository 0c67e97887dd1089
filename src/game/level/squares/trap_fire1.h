#pragma once
#include "game/level/trap_spine.h"

/** A standing fire: burns for good and shows over everything of the room. */
class trap_fire1 final : public trap_spine {
public:
    /** At creation: one depth in front of where it was placed. */
    void on_create() override;
    /** Called after every ordinary draw: drawn again so nothing hides the flames. */
    void on_draw_end() override;
};
