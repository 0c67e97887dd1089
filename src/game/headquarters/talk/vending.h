#pragma once
#include <vector>

#include "game/headquarters/menu_help.h"

/**
 * The drinks machine. Its one row sells a drink that exists only as a joke:
 * nothing is paid, counted or given, and neither dialog makes a sound.
 */
class menu_vending_machine final : public menu_help {
public:
    /** Called once: a closed top-level dialog that turns (its lit side) to the player. */
    void on_create() override;

protected:
    std::vector<Row> rows() const override;
    void confirm() override;
};

/** The receipt of the joke drink; a sub-dialog in the machine's place. */
class menu_vending_machine_buyone final : public menu_help {
public:
    /** Called once: open at once; the held back key returns to the machine. */
    void on_create() override;
};
