/*
 * Sets the kind's starting hp after the base setup, so it is written last.
 */
#include "game/enemies/mortars/mortar_flip.h"

void mortar_flip::on_create() {
    KnockedOutForm::on_create();
    hp = params().start_hp;
}
