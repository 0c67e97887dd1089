#pragma once
#include "engine/core/instance.h"

/**
 * Invisible marker of a room two screens tall: its y is the top of the lower screen, 160
 * above the room's bottom. It aims the soldier's camera at the screen he is on, the one
 * above while he is above its y and the lower one once he is at or below it.
 */
class obj_screan_move : public eng::Instance {
public:
    /** At creation: the camera take-over is on. */
    void on_create() override;
    /** Every step: the pause freeze, else the screen the camera aims at. */
    void on_step() override;

    /** The camera's y on each screen for the current view height. */
    struct Screens {
        double upper, lower;
    };
    Screens screens() const;
};
