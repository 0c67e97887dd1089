/*
 * Registers the two stands and the nine guns under menu_help, which has to be in the registry
 * before this runs. The guns are one class told apart by a number, while each stand is a class of
 * its own.
 */
#include "game/headquarters/rack/register.h"

#include "game/headquarters/menu_help.h"
#include "game/headquarters/rack/shop_gun.h"
#include "game/headquarters/rack/shop_heath.h"

namespace game {

void register_rack(eng::Registry& r) {
    // shop_gun::gun() reads guns[number - 1], so 7 takes index 6; a number outside 1 to 9 would
    // read past the table.
    r.add_variants<shop_gun, menu_help>("shop_gun", {
                                                        {"shop_gun1", {1}},
                                                        {"shop_gun2", {2}},
                                                        {"shop_gun3", {3}},
                                                        {"shop_gun4", {4}},
                                                        {"shop_gun5", {5}},
                                                        {"shop_gun6", {6}},
                                                        {"shop_gun7", {7}},
                                                        {"shop_gun8", {8}},
                                                        {"shop_gun9", {9}},
                                                    });
    r.add<shop_heath, menu_help>("shop_heath");
    r.add<shop_heath1, menu_help>("shop_heath1");
}

}  // namespace game
