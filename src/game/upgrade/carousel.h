#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "game/ui/room_button.h"

/**
 * The centre of the upgrade carousel: the chosen item, 1 to 6, wrapping at both ends.
 * Every other object of the upgrade room reads its select.
 */
class object351_main final : public eng::Instance {
public:
    /** Called when the room starts: the item pictures, and the carried gun chosen. */
    void on_create() override;
    /** Called every frame: the choice wraps into 1 to 6. */
    void on_step() override;
    /** Called in the room draw pass: the frame with the chosen item at one and a half times. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override { v("select", select); }

    int select = 1;

    /** n wrapped into 1 to 6 (0 is 6, 7 is 1). */
    static int wrap(int n);
};

namespace game::upgrade {
/** The picture of item n (wrapped into 1 to 6). */
const eng::Sprite* item_picture(eng::Game& g, int n);
/** The carousel centre, awake or frozen behind a panel; null when the room has none. */
object351_main* carousel(eng::Game& g);
/** The carousel's chosen item, or 1 when the room has no carousel. */
int chosen_item(eng::Game& g);
}  // namespace game::upgrade

/** A carousel neighbour, left (-1) or right (+1) of the chosen item; a release chooses it. */
class object351_side final : public game::RoomButton {
public:
    struct Params {
        int offset;
    };
    object351_side() : RoomButton(Look::still) {}
    /** Called when the room starts: still, frame 0. */
    void on_create() override;
    /** Called in the room draw pass: its frame and the neighbouring item. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override { v("a", a); }

    int a = 1;  // the item it shows

protected:
    const char* sprite_name() const override { return "spr_upgrade_side"; }
    void act() override;

private:
    void work_out();
};

/** The carousel's arrows: object356 steps the choice down, its mirrored twin object3561 up. */
class object356 final : public game::RoomButton {
public:
    struct Params {
        int step;
    };
    object356() : RoomButton(Look::still) {}
    /** Called when the room starts: still, frame 0, the right one mirrored. */
    void on_create() override;

protected:
    const char* sprite_name() const override { return "spr_upgrade_arrow"; }
    void act() override;
};

/**
 * The preview: the current look holding a gun. It follows the carousel while a gun is
 * chosen and keeps the last gun while the heart or the bomb is.
 */
class upgrade_char_main final : public eng::Instance {
public:
    /** Called when the room starts: the carried gun. */
    void on_create() override;
    /** Called every frame: follows a chosen gun. */
    void on_step() override;
    /** Called in the room draw pass: the stand, the soldier and the gun. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override { v("select", select); }

    int select = 1;  // the gun shown, 1 to 4

    /** The four gun pictures it owns, by gun. */
    static const char* gun_picture(int gun);
};

/** The description of the chosen item, on the GUI layer. */
class object354 final : public eng::Instance {
public:
    /** Called when the room starts: its height in the view is kept. */
    void on_create() override;
    /** Called on the GUI layer: the item's title and lines. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override { v("y_offset", y_offset); }

    double y_offset = 0;
};

namespace game::upgrade {
/** One line of a description: its text (with its leading line breaks) and whether it is the
 * title. */
struct DescriptionLine {
    std::string text;
    bool title = false;
};
/** The lines the description panel shows for item 1 to 6, from the store and the globals. */
std::vector<DescriptionLine> description(int item);
}  // namespace game::upgrade

/** The upgrade room's header, with a touch key that leads to the shop while the panel is open. */
class object3341 final : public eng::Instance {
public:
    /** Called when the room starts: its touch key (the room's end deletes every key). */
    void on_create() override;
    /** Called when it is destroyed: its key goes with it. */
    void on_destroy() override;
    /** Called in the room draw pass: nothing (it draws on the GUI layer). */
    void on_draw() override {}
    /** Called on the GUI layer: the header picture at the top middle. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override { v("touch_key", touch_key); }

    int touch_key = 0;  // 0 while it holds none

private:
    void delete_key();
};
