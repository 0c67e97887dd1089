#pragma once
#include "engine/core/instance.h"
#include "engine/core/registry.h"

/**
 * The hit-point markers placed in a level: in the room's first step one takes its
 * amount from every live enemy then in the room. Several in one room add up; enemies
 * made later keep their full hp. The markers differ only in the amount, one row each.
 */
class obj_hp final : public eng::Instance {
public:
    struct Params {
        double amount = 0;
    };
    /** At creation: hidden, and due in the room's first step. */
    void on_create() override;
    /** Each step: frozen while the game is paused; nothing else. */
    void on_step() override;
    /** Alarm 0: the one take. */
    void on_alarm(int n) override;
    double amount() const { return kind().variant<Params>().amount; }
};
