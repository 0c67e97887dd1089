#pragma once
#include "engine/core/game.h"
#include "game/headquarters/menu_help.h"

/**
 * The exit capsule the beaten building leaves. The soldier opens it like a dialog: its
 * door opens, closes over him, and as it closes the next room and the coins are saved
 * and the teleport fade carries him on. Backing out while the door is still opens and
 * shuts it again and hands control back.
 */
class boss_building_canon1 final : public menu_help {
public:
    static constexpr int open_frame = 8;
    static constexpr int inside_depth = -1;  // the door closing over the soldier
    static constexpr double beam_rise = 32;
    static constexpr int beam_depth = 299;

    /** Where the door is: it never reads that from its depth. */
    enum class Door : int {
        shut = 0,     // still, around nobody
        opening = 1,  // forward, to take him in
        over = 2,     // closing or closed over him
        backing = 3,  // opening and shutting again around nobody
    };

    /** Puts a new idle capsule at (x, y) that keeps depth as its own. */
    static boss_building_canon1* place(eng::Game& g, double x, double y, int depth);

    /** At creation: the door shut and still. */
    void on_create() override;
    /** Each step: freeze, back-out, bomb sweep, opening, save and beam. */
    void on_step() override;
    /** At each end of the door: open turns to closing, shut ends a back-out. */
    void on_animation_end() override;
    /** No panel: the capsule has nothing on the GUI layer. */
    void on_draw_gui() override {}
    void fields(eng::FieldVisitor& v) override;

    int depth_old = 0;
    int close = 1;
    int delete_ = 0;
    eng::Handle tele_light;
    Door door = Door::shut;

private:
    bool beam_started() const;
    void leave();
};
