#pragma once
#include "game/headquarters/menu_help.h"

/**
 * The character with the daily gift of coins: at most one gift a day of the month
 * (compared with the day of the last gift only) and seven in all, 100 coins the
 * first time and 50 after. Once given, the character is gone for the visit.
 */
class menu_gift final : public menu_help {
public:
    static constexpr int gifts_max = 7;
    static constexpr int no_day = 99;  // the day of the last gift before the first
    static constexpr double first_gift = 100, later_gift = 50;

    /** Called once: reads the gift keys and leaves at once when there is nothing to give today. */
    void on_create() override;
    /** Called on the GUI layer: the shared panel, then the gift once the message is typed. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override;

    double coin_give = 0;

protected:
    void confirm() override;
};
