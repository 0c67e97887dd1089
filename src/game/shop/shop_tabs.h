#pragma once
#include "engine/core/instance.h"
#include "game/ui/room_button.h"

namespace eng {
class Game;
}

/**
 * The coin tab. Its frame is the tab state everyone reads: 0 while it is the
 * current tab, 1 while the character tab is.
 */
class object_coin_tab final : public eng::Instance {
public:
    /** Called when the room starts: the shop always opens on the coin tab. */
    void on_create() override;
    /** Called when the pointer comes over it: it becomes the current tab. */
    void on_pointer_entered() override;
};

/** The character tab: frame 0 while it is the current tab, 1 otherwise. */
class object_char_tap final : public eng::Instance {
public:
    /** Called when the room starts. */
    void on_create() override;
    /** Called when the pointer comes over it: it becomes the current tab. */
    void on_pointer_entered() override;
};

namespace game {

/**
 * A page arrow of the character tab, shown only there. Either arrow flips the
 * page of object342, which the character slots read; neither has a direction.
 */
class PageArrow : public RoomButton {
public:
    /** Called when the room starts: hidden, as the room opens on the coin tab. */
    void on_create() override;
    /** Called every frame: shown while the character tab is current. */
    void on_step() override;

protected:
    const char* sprite_name() const override { return "spr_shop_arrow"; }
    void act() override;
};

}  // namespace game

/** The page arrow that holds the page. */
class object342 final : public game::PageArrow {
public:
    void fields(eng::FieldVisitor& v) override { v("page", page); }
    int page = 1;  // 1: looks 1 to 6, 2: looks 7 to 12
};

/** The mirrored twin of the page arrow: no page of its own. */
class object3421 final : public game::PageArrow {
public:
    /** Called when the room starts: the arrow, facing the other way. */
    void on_create() override;
};

namespace game {

/** Whether the character tab is the current one (the coin tab's frame is 1). */
bool char_tab_current(eng::Game& g);
/** The page the character slots show: 1 or 2 (1 in a room without arrows). */
int shop_page(eng::Game& g);

}  // namespace game
