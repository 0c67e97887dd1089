#pragma once
#include "game/enemies/shots/projectile.h"

/**
 * The trap shell a dropper cannon lets roll out: it falls and bursts on ground (the
 * bang heard only inside the view), on a soldier already hurt, and on the first enemy
 * it meets, live or knocked out, which it kills; water swallows it.
 */
class obj_canon_trap_bullet final : public game::Projectile {
public:
    static constexpr int burst_depth = -100;

    /** At creation: its falling body, meeting nothing (its own tests end it). */
    void on_create() override;

protected:
    const game::ProjectileRules& rules() const override;
    void on_ground() override;
    /** The kill write on the first enemy under it; true when it burst there. */
    bool after() override;
    void burst() override;
};
