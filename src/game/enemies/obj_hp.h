#pragma once
#include "engine/core/instance.h"

namespace game {

/**
 * A hit-point marker placed in a level: in the room's first step it takes its amount
 * from every live enemy then in the room. Several in one room add up; enemies made
 * later keep their full hp.
 */
class HpMarker : public eng::Instance {
public:
    /** At creation: hidden, and due in the room's first step. */
    void on_create() override;
    /** Each step: frozen while the game is paused; nothing else. */
    void on_step() override;
    /** Alarm 0: the one take. */
    void on_alarm(int n) override;
    virtual double amount() const = 0;
};

}  // namespace game

class obj_hp_120 final : public game::HpMarker {
    double amount() const override { return 120; }
};
class obj_hp_110 final : public game::HpMarker {
    double amount() const override { return 110; }
};
class obj_hp_100 final : public game::HpMarker {
    double amount() const override { return 100; }
};
class obj_hp_80 final : public game::HpMarker {
    double amount() const override { return 80; }
};
class obj_hp_70 final : public game::HpMarker {
    double amount() const override { return 70; }
};
class obj_hp_60 final : public game::HpMarker {
    double amount() const override { return 60; }
};
class obj_hp_50 final : public game::HpMarker {
    double amount() const override { return 50; }
};
class obj_hp_40 final : public game::HpMarker {
    double amount() const override { return 40; }
};
