#pragma once
#include <vector>

#include "engine/core/game.h"
#include "engine/core/instance.h"
#include "game/startup/save_keys.h"
#include "game/ui/room_button.h"

/**
 * The title's controller, which is also its START button: the advert gate,
 * the layout for the display's height, five touch keys and what they do.
 */
class obj_button_start final : public eng::Instance {
public:
    /** Called when the title room starts. */
    void on_create() override;
    /** Alarm 0: START and share are accepted from now on. */
    void on_alarm(int n) override;
    /** Called every frame while no panel is open. */
    void on_step() override;
    /** Called in the room draw pass: the START button. */
    void on_draw() override;
    /** Called on the GUI layer: the four corner icons. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override {
        v("active", active)("room_go", room_go)("touch_keys", touch_keys)("fade", fade);
    }

    int active = 0;  // START and share accepted
    int room_go = static_cast<int>(game::info(game::save_key::Save_Room).def);  // where START leads
    std::vector<int> touch_keys;
    eng::Handle fade;  // START's fade, until the room changes

    /** Frames before START and share are accepted. */
    static constexpr int start_lock = 30;

private:
    void lay_out();
    void add_touch_keys();
    void remove_touch_keys();
    void start();
};

/** The title figure: a physics body that START kicks into the air, flashing white. */
class object326 final : public eng::Instance {
public:
    /** Called when the title room starts: moves up with the top of a tall view. */
    void on_create() override;
    /** Called in the room draw pass: solid white while it blinks. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override { v("blink", blink); }

    /** The kick of START: a white flash and a force upwards. */
    void kick();

    int blink = 0;  // frames of white flash left
};

namespace game {

/** A title button that fades to a room of the order, once. */
class TitleRoomButton : public RoomButton {
public:
    /** Called every step: usable again when its fade found no room. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override { v("active", active)("fade", fade); }
    int active = 0;  // 1 once used
    eng::Handle fade;

protected:
    virtual int target() const = 0;
    void act() override;
};

/** Whether the title is already fading into another room. */
bool title_leaving(eng::Game& g);
/** Sends the game's feed post on the social network ("Share_App" on Android). */
void share_the_game(eng::Game& g);

}  // namespace game

/** The title button to the upgrade room. */
class object327 final : public game::TitleRoomButton {
protected:
    const char* sprite_name() const override { return "spr_button_upgrade"; }
    int target() const override { return 2; }
};

/** The title button to the shop room. */
class object328 final : public game::TitleRoomButton {
protected:
    const char* sprite_name() const override { return "spr_button_shop"; }
    int target() const override { return 1; }
};
