/*
 * Settles coin payments for the upgrade room and wraps its menu sounds and analytics event.
 */
#include "game/upgrade/payment.h"

#include "engine/core/game.h"
#include "engine/outside/outside.h"
#include "game/globals.h"
#include "game/shop/buy_char.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"
#include "game/ui/room_button.h"

namespace game::upgrade {

bool pay(eng::Game& g, double price) {
    coin_integrity_test(g);
    const bool paid = global.coina >= price;
    if (paid) coin_change(-price);
    // Also needed after a failed payment, because the integrity test may have changed the pair.
    // Saving is left to the caller.
    coins_store(save_store());
    return paid;
}

void click_sound(eng::Game& g) {
    menu_sound(g, "s_char_menu_click");
}

void error_sound(eng::Game& g) {
    menu_sound(g, "s_char_menu_click_error");
}

void tell(eng::Game& g, const char* event) {
    if (g.system() == eng::System::android) g.outside().analytics(event, "", "", "");
}

}  // namespace game::upgrade
