#pragma once
#include <string>
#include <vector>

#include "game/headquarters/menu_help.h"

/** The welcome of a new recruit; no rows. */
class menu_help_corvex_signup final : public menu_help {
public:
    /** Called once: opens in the desk's place. */
    void on_create() override;
};

/** Who made the game, with the maker's two pages as rows that open them. */
class menu_help_game_credit final : public menu_help {
public:
    /** Called once: opens in the desk's place and reads the pages from the settings. */
    void on_create() override;
    void fields(eng::FieldVisitor& v) override;

    std::string page[2];  // web addresses, row 0 and row 1

protected:
    std::vector<Row> rows() const override;
    void confirm() override;
};

/** The three switches: sound effects, music and the water's reflection. */
class menu_help_game_setting final : public menu_help {
public:
    enum Entry { sfx, music, water_shadow };

    /** Called once: opens in the desk's place. */
    void on_create() override;

protected:
    std::vector<Row> rows() const override;
    void confirm() override;
};

/** Asks before the saved checkpoint goes back to the first level. */
class menu_help_level_reset final : public menu_help {
public:
    enum Entry { no, yes };

    /** Called once: opens in the desk's place. */
    void on_create() override;

protected:
    std::vector<Row> rows() const override;
    void confirm() override;
};

/** Tells that the reset is done; back returns to the desk. */
class menu_help_level_reset1 final : public menu_help {
public:
    /** Called once: takes the question's place. */
    void on_create() override;

protected:
    /** No rows, yet left and right still click. */
    void moved(int dir) override;
};
