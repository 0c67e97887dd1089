/*
 * Registers the tutorial's kinds under the names by which they can be created, and fixes which
 * kinds a query for a parent also finds.
 */
#include "game/player/tutorial/register.h"

#include "game/player/tutorial/char_shadow.h"
#include "game/player/tutorial/char_tutorrial.h"
#include "game/player/tutorial/ghost_dogs.h"
#include "game/player/tutorial/ghost_weapons.h"

namespace game {

void register_tutorial(eng::Registry& r) {
    r.add<char_tutorrial, char_>("char_tutorrial");
    // The ghost scene's kinds stand outside every family the real game tests.
    r.add<char_shadow>("char_shadow");
    // The class derives from obj_dog, but no parent kind is given here: queries for obj_dog must
    // pass it by. obj_dog_shadow1 does name its parent, so the ghost's stomp and bullets reach
    // both dogs.
    r.add<obj_dog_shadow>("obj_dog_shadow");
    r.add<obj_dog_shadow1, obj_dog_shadow>("obj_dog_shadow1");
    r.add<obj_dog_flip_shadow>("obj_dog_flip_shadow");
    r.add<gun3effect1_shadow>("gun3effect1_shadow");
    r.add<gun3effect2_shadow>("gun3effect2_shadow");
    // gun3effect2_shadow refers to this name as text; rename both together.
    r.add<gun3effect3_shadow>("gun3effect3_shadow");
    r.add<char_boom_shadow>("char_boom_shadow");
    r.add<char_bomb_explo_shadow>("char_bomb_explo_shadow");
}

}  // namespace game
