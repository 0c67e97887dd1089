#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/core/registry.h"
#include "game/player/weapons/shot_damage.h"

/** The numbers that tell one bullet kind from another. */
struct BulletTraits {
    double speed = 7;              // px per step, in the facing
    double (*damage)() = nullptr;  // to enemies, read at the moment of each hit
    double (*boss_damage)() = nullptr;
    bool rack = false;  // rack-only: passes ordinary hazards, wider view margin
    const char* impact = "";
    double impact_dy = 0;     // added to the impact's y, except on boss parts
    int impact_depth = -100;  // on boss parts always -100
    int range = 0;            // steps until it ends by itself; 0 for never
};

/** What a bullet's damage is read from, at the moment of each hit. */
namespace bullet_damage {
double gun1();
double gun2();
double gun3();
double gun4();
/** Gun 4 is tuned against bosses on its own: its upgrades never reach them. */
double gun4_boss();
template <int N>
double fixed() {
    return N;
}
}  // namespace bullet_damage

/**
 * The player's bullets: a body that flies level at its speed in its facing, runs
 * the shot damage rule in its own step and leaves an impact where it ends. The
 * bullets that differ only in their numbers are rows of this class; the shotgun's
 * pellets add behaviour of their own.
 */
class gun_bullet : public eng::Instance {
public:
    using Params = BulletTraits;
    /** At creation: the sprite named after the kind and a body nothing collides with. */
    void on_create() override;
    /** Every step: pause freeze, flight, the damage rule, range and view edge. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    int age = 0;  // steps flown, pauses not counted

protected:
    virtual const BulletTraits& traits() const { return kind().variant<BulletTraits>(); }
    virtual std::string sprite_name() const { return "spr_" + kind_name(); }
    /** Called each flown step before the tests, with age already counted. */
    virtual void before_tests() {}
    /** The rule's numbers at this moment (the damage globals may change between hits). */
    virtual game::ShotRule rule() const;
    /** Whether the view's left and right edges end it. */
    virtual bool ends_at_view_edge() const { return true; }
    void make_impact(game::ShotEnd end);
};

/** The shotgun's centre pellet: puts out the two side pellets on its first step. */
class gun4effect2 final : public gun_bullet {
    const BulletTraits& traits() const override;
    void before_tests() override;
};

/** A shotgun side pellet: level for two steps, then drifting by a per step. */
class gun4_side_pellet final : public gun_bullet {
public:
    struct Params {
        double drift = 0;  // a once the pellet drifts
    };
    void fields(eng::FieldVisitor& v) override;
    double a = 0;  // vertical speed, px per step, positive down

protected:
    const BulletTraits& traits() const override;
    std::string sprite_name() const override { return "spr_gun4effect2"; }
    void before_tests() override;
};
