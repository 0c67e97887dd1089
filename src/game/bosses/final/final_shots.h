#pragma once
#include <string>

#include "game/enemies/shots/projectile.h"

/** The ground form's shot: level at 5 px a step the way the form faces. */
class object285 final : public game::Projectile {
public:
    static constexpr double speed = 5;
    void on_create() override;

protected:
    const game::ProjectileRules& rules() const override;
    void fly() override;
    void burst() override;
};

/** The flying form's shot: 2 px a step toward where the soldier stood when it left. */
class object288 final : public game::Projectile {
public:
    static constexpr double speed = 2;
    void on_create() override;
    void fields(eng::FieldVisitor& v) override;

    double dir = 0;  // degrees, counter-clockwise from the right, y up on screen
    double spd = speed;

protected:
    const game::ProjectileRules& rules() const override;
    void fly() override;
    void on_ground() override;
    bool touches(const char_& player) const override;
    void burst() override;
};

/** Where a shot of the last fight ended: one play of its sheet. */
class object286 final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

class object2881 final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

/**
 * A piece of the burst boss: thrown once at its creation (its kind's push, mirrored by its
 * facing) and lost in water; the plainest pieces have no rules at all and just lie.
 */
class final_boss_debris final : public eng::Instance {
public:
    struct Params {
        int frame = 0;           // its picture in the debris sheet
        bool has_rules = true;   // false: no push and no water rule
        double push_x = 0;       // times its facing
        double push_y = 0;       // upward when negative
        double push_y_high = 0;  // with push_y: drawn at random in [push_y, push_y_high]
    };
    static constexpr double mass_kg = 0.4;

    void on_create() override;
    /** Its push, given once its creator has set its facing. */
    void throw_it();
    void on_step() override;

private:
    const Params& params() const { return kind().variant<Params>(); }
};
