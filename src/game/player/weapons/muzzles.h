#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/core/registry.h"

/**
 * The muzzle flashes: drawn where it was created, it puts out its bullet at its
 * own position with its facing on its first step and then stays for the rest of
 * its time. The shooter gives it depth and facing. The flashes differ only in
 * their numbers, one row each.
 */
class gun_muzzle final : public eng::Instance {
public:
    struct Params {
        const char* bullet = "";
        /** Steps it is seen: one for the four guns, three for the rack-only guns. */
        int shown_steps = 3;
        /** How far below the flash its bullet starts. */
        double bullet_drop = 0;
    };
    /** At creation: the flash sprite named after the kind. */
    void on_create() override;
    /** Every step: the pause freeze, the bullet on the first step, the end of its time. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override { v("age", age); }

    int age = 0;  // steps shown, pauses not counted

private:
    const Params& params() const { return kind().variant<Params>(); }
};
