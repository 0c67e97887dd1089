#pragma once
#include <string>

#include "engine/core/instance.h"

/**
 * The family of muzzle flashes: drawn where it was created, it puts out its
 * bullet at its own position with its facing on its first step and then stays
 * for the rest of its time. The shooter gives it depth and facing.
 */
class gun_muzzle : public eng::Instance {
public:
    /** At creation: the flash sprite named after the kind. */
    void on_create() override;
    /** Every step: the pause freeze, the bullet on the first step, the end of its time. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override { v("age", age); }

    int age = 0;  // steps shown, pauses not counted

protected:
    virtual const char* bullet() const = 0;
    /** Steps it is seen: one for the four guns, three for the rack-only guns. */
    virtual int shown_steps() const { return 3; }
    /** How far below the flash its bullet starts. */
    virtual double bullet_drop() const { return 0; }
};

// The four guns' flashes.
class gun3effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun3effect2"; }
    int shown_steps() const override { return 1; }
};
class gun7effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun7effect2"; }
    int shown_steps() const override { return 1; }
};
class gun8effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun8effect2"; }
    int shown_steps() const override { return 1; }
};
class gun9effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun9effect2"; }
    int shown_steps() const override { return 1; }
};

// The rack-only flashes.
class gun1effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun1effect2"; }
    double bullet_drop() const override { return 1; }
};
class gun2effect final : public gun_muzzle {
    const char* bullet() const override { return "gun2effect2"; }
};
class gun4effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun4effect2"; }
};
class gun5effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun5effect2"; }
};
class gun6effect1 final : public gun_muzzle {
    const char* bullet() const override { return "gun6effect2"; }
};
