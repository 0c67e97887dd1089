#pragma once
#include "game/headquarters/menu_help.h"

/**
 * A headquarters character with one thing to say: no rows, left and right change
 * nothing, back closes. The rows of the family differ only in the words, the panel
 * bottom and the look.
 */
class talker final : public menu_help {
public:
    struct Params {
        const char* message = "";
        double y2 = 110;
        const char* sprite = "";
    };

    /** Called once: a closed top-level dialog, turning to a player beside it. */
    void on_create() override;
};

/**
 * The soldier by the teleporter. Past his one line, a confirm opens the rules of
 * the game in his place.
 */
class menu_rocky_help final : public menu_help {
public:
    /** Called once: a closed top-level dialog, turning to a player close by. */
    void on_create() override;

protected:
    void confirm() override;
};

/** The rules of the game; a sub-dialog in the teleporter soldier's place. */
class menu_help_how_to_play final : public menu_help {
public:
    /** Called once: open at once; the held back key closes it. */
    void on_create() override;
};
