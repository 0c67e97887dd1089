#pragma once
#include "engine/core/game.h"
#include "engine/core/instance.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "game/player/level_menu_panel.h"

/**
 * The revive offer after a death: another life for watching a rewarded video, with
 * a countdown on its Yes. Made at most once per level attempt, and only where a
 * video is ready; otherwise it hands over to the level-failed menu at once.
 */
class ads_reward : public eng::Instance {
public:
    /** Called when the death body has darkened the screen: asks, or steps aside. */
    void on_create() override;
    /** Called every 50 steps: the countdown on Yes. */
    void on_alarm(int n) override;
    /** Called every step, even while paused: the countdown running out closes it. */
    void on_step() override;
    /** Called in the room draw pass: the offer draws only on the GUI layer. */
    void on_draw() override {}
    /** Called on the GUI layer: the question, its input and its two answers. */
    void on_draw_gui() override;
    /** Called for each asynchronous result: the rewarded-video callbacks. */
    void on_async(const eng::AsyncEvent& e) override;
    /** Called when it is destroyed: its touch keys go with it. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override {
        v("count", count)("stop", stop)("select", panel.select)("selectmax", panel.selectmax);
    }

    int count = 9;  // shown on Yes
    int stop = 0;   // 1 once the video was asked for: the countdown no longer closes it
    game::LevelMenuPanel panel;

    static constexpr int code_yes = eng::key::y;
    static constexpr int code_no = eng::key::n;

private:
    void ask_for_video();
    /** Hands over to the level-failed menu 20 steps later. */
    void close();
    void revive();
    void delete_keys();

    eng::VirtualKeyId yes_key_ = 0, no_key_ = 0;
};
