#pragma once
#include "game/headquarters/menu_help.h"

/** A soldier of the headquarters with one piece of advice about coins. */
class menu_logan final : public menu_help {
public:
    /** Called once: a closed top-level dialog that turns to face the player. */
    void on_create() override;
};
