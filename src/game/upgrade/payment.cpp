#include "game/upgrade/payment.h"

#include "engine/core/game.h"
#include "engine/outside/outside.h"
#include "game/globals.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

namespace game::upgrade {

bool pay(eng::Game& g, double price) {
    if (!coins_match()) {
        if (g.system() == eng::System::android)
            g.outside().analytics("error_miss_match_coin", "error_miss_match_coin",
                                  "error_miss_match_coin", "error_miss_match_coin");
        g.debug("##############Error: Miss match coin!");
        global.coina = 0;
        global.coinb = 0;
    }
    const bool paid = global.coina >= price;
    if (paid) coin_change(-price);
    coins_store(save_store());
    return paid;
}

void click_sound(eng::Game& g) {
    if (global.sfx == 1) g.audio().play_sound("s_char_menu_click", 50, false);
}

void error_sound(eng::Game& g) {
    if (global.sfx == 1) g.audio().play_sound("s_char_menu_click_error", 50, false);
}

void tell(eng::Game& g, const char* event) {
    if (g.system() == eng::System::android) g.outside().analytics(event, "", "", "");
}

}  // namespace game::upgrade
