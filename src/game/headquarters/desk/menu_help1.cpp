/*
 * Drives the help desk's menu from one number. rows() lists six entries in the order of Entry, and
 * confirm() switches on select to open a sub-dialog by its type or to show the store page.
 * on_create() sets selectmax to the last entry, so all of these change together when an entry is
 * added or moved.
 */
#include "game/headquarters/desk/menu_help1.h"

#include "engine/outside/outside.h"
#include "engine/services/settings.h"
#include "game/headquarters/desk/desk_dialogs.h"
#include "game/headquarters/gamepad/menu_help_gamepad.h"

namespace {

// the soldier talking to a member stands in front of it
constexpr int behind_player = 5;

}  // namespace

void menu_help1::on_create() {
    depth = behind_player;
    Frame f;
    f.y2 = 180;
    f.facing = Facing::square;
    setup(f);
    selectmax = level_reset;
    message = "Welcome to Corvex Headquarter! How can i help you?";
    set_sprite("spr_hq_desk");
    image_speed = 0;
}

std::vector<menu_help::Row> menu_help1::rows() const {
    // The list order decides what select means, not the place on the panel: Game Credits is entry
    // 4 although it is drawn below Gamepad Config.
    return {
        {x1 + 20, y1 + 60, "> Corvex Recruit", " Corvex Recruit"},
        {x1 + 200, y1 + 60, "> Gamepad Config", "  Gamepad Config"},
        {x1 + 400, y1 + 60, "> Game setting", "  Game setting"},
        {x1 + 600, y1 + 60, "> Rate app", "  Rate app"},
        {x1 + 200, y1 + 90, "> Game Credits", "  Game Credits"},
        {x1 + 600, y1 + 90, "> Level Reset", "  Level Reset"},
    };
}

void menu_help1::confirm() {
    click(game());
    switch (select) {
        case recruit:
            open_sub<menu_help_corvex_signup>();
            break;
        case gamepad_config:
            open_sub<menu_help_gamepad>();
            break;
        case game_setting:
            open_sub<menu_help_game_setting>();
            break;
        case rate_app:
            open_store_page();
            break;
        case game_credits:
            open_sub<menu_help_game_credit>();
            break;
        case level_reset:
            open_sub<menu_help_level_reset>();
            break;
    }
}

void menu_help1::open_store_page() {
    // Windows and Android share the Android listing; iOS has its own.
    const eng::Settings& s = game().settings();
    std::string page = s.get("links", "store_page", "");
    // The shared page is the fallback for the iOS lookup, so iOS without an entry of its own opens
    // the shared one. With neither set, the text stays empty and nothing opens.
    if (game().system() == eng::System::ios) page = s.get("links", "store_page_ios", page);
    if (!page.empty()) game().outside().open_url(page);
}
