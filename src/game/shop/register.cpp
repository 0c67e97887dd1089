/*
 * Binds each object name used by the shop and upgrade rooms to the class that implements it, all
 * in the one registry passed in.
 */
#include "game/shop/register.h"

#include "game/shop/buy_char.h"
#include "game/shop/buy_wath_ads.h"
#include "game/shop/object334.h"
#include "game/shop/object338.h"
#include "game/shop/shop_tabs.h"

namespace game {

void register_shop(eng::Registry& r) {
    r.add<object338>("object338");
    r.add<object334>("object334");
    r.add<object_coin_tab>("object_coin_tab");
    r.add<object_char_tap>("object_char_tap");
    r.add<object342>("object342");
    r.add<object3421>("object3421");
    // One class serves six names, and the braces hold what differs between them. Slots 1 to 6 meet
    // two pages of six looks, so slot 2 covers look 2 on page 1 and look 8 on page 2.
    r.add_variants<buy_char>("buy_char", {
                                             // name, slot, clicks on every tap
                                             {"buy_char_1_7", {1, false}},
                                             {"buy_char_2_8", {2, false}},
                                             {"buy_char_3_9", {3, false}},
                                             {"buy_char_4_10", {4, true}},
                                             {"buy_char_5_11", {5, false}},
                                             {"buy_char_6_12", {6, false}},
                                         });
    r.add<buy_wath_ads>("buy_wath_ads");
}

}  // namespace game
