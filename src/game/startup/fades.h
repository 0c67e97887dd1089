#pragma once
#include "engine/core/instance.h"

/** Splash bar of the start room: fills in 100 steps, then hands over to add_black. */
class object2671 final : public eng::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override { v("fill", fill); }
    double fill = 0;
};

/** The splash's fade to black; its alarm 1 enters the title room. */
class add_black final : public eng::Instance {
public:
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override { v("alpha", alpha)("armed", armed); }
    double alpha = 0;
    bool armed = false;
};

/** Black over the GUI layer at a room's start, clearing in 50 steps. */
class enter_room_black final : public eng::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override { v("alpha", alpha); }
    double alpha = 1;
};

/**
 * Fades the GUI layer to black, then enters room_go. When the room cannot be entered it
 * fades back in and goes, so its creator can give control back.
 */
class room_go_to_black final : public eng::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override {
        v("alpha", alpha)("room_go", room_go)("refused", refused);
    }
    double alpha = 0;
    int room_go = 5;       // Level_0
    bool refused = false;  // the room change was refused: fading back in
};
