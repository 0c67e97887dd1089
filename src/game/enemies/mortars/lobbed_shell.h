#pragma once
#include "engine/core/registry.h"
#include "game/enemies/shots/projectile.h"
#include "game/kind_ref.h"

/**
 * A mortar's shell: thrown by one push and pulled down by gravity, it bursts on the
 * ground with a bang and on the soldier only in the state its mortar's kind says.
 * The two mortars' shells differ only in their picture, that state and their burst.
 */
class lobbed_shell final : public game::Projectile {
public:
    struct Params {
        const char* sprite = "";
        game::ProjectileRules rules;
        game::KindRef burst = nullptr;
    };
    static constexpr int burst_depth = -100;
    /** The upward half of every throw, world units. */
    static constexpr double lift = -600;
    /** The sideways push that lands a shell this many pixels away per 150 units. */
    static constexpr double push_per_64px = 150;
    /** Its mass; with lift and the world's gravity it makes push_per_64px true. */
    static constexpr double mass_kg = 1.17;

    /** The sideways push that lands a shell dx pixels away. */
    static double push_for(double dx) { return dx * push_per_64px / 64; }
    /**
     * Makes a shell of row kind at (px, py), one depth in front of its mortar, and
     * throws it with (push, lift).
     */
    static lobbed_shell* throw_from(eng::Instance& mortar, const char* kind, double px, double py,
                                    double push);

    void on_create() override;
    const Params& params() const { return kind().variant<Params>(); }

protected:
    const game::ProjectileRules& rules() const override;
    void on_ground() override;
    void burst() override;
};
