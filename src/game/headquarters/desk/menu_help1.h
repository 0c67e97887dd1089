#pragma once
#include <vector>

#include "game/headquarters/menu_help.h"

/**
 * The help desk: the headquarters' own menu. Each entry opens a sub-dialog in the
 * desk's place, except Rate app, which opens the store page and leaves the desk open.
 */
class menu_help1 final : public menu_help {
public:
    enum Entry { recruit, gamepad_config, game_setting, rate_app, game_credits, level_reset };

    /** Called once: a closed top-level dialog behind its desk, turning to the player. */
    void on_create() override;

protected:
    std::vector<Row> rows() const override;
    void confirm() override;

private:
    void open_store_page();
};
