#pragma once
#include "engine/core/instance.h"

/**
 * The teleport beam and the fade to black that follows it; at full black (twice over,
 * so the black holds a moment) it runs the interstitial gate and changes the room; a
 * room that cannot be entered fades it back in and it goes.
 */
class tele_effect final : public eng::Instance {
public:
    /** The room a creator that forgets to set room_go would reach. */
    static constexpr int default_room = 4;
    static constexpr double fade_step = 0.05;

    /** Called when the booth or the exit capsule starts it: the teleport sound. */
    void on_create() override;
    /** Called every step: pause freeze, the fade, the room change. */
    void on_step() override;
    /** Called when the beam sheet ends: it holds its last frame and the fade starts. */
    void on_animation_end() override;
    /** Called in the room draw pass: the beam, unless the creator turned it off. */
    void on_draw() override;
    /** Called on the GUI layer: the black over everything. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override {
        v("room_go", room_go)("tele_draw_self", tele_draw_self)("alpha", alpha)("grow", grow);
    }

    int room_go = default_room;
    int tele_draw_self = 1;
    double alpha = 0;  // black overlay; anything from 1 up is fully black
    double grow = 0;   // per step, once the beam has built up
};
