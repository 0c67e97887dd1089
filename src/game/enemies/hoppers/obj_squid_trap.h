#pragma once
#include "engine/core/instance.h"
#include "engine/core/registry.h"

/**
 * A squid lying in wait under water: when the player comes near it bursts out with a
 * splash, already in mid-leap, and the ambush is gone. The kinds differ in where they
 * watch and which way the squid then walks.
 */
class obj_squid_trap final : public eng::Instance {
public:
    struct Params {
        double watch_from = -80, watch_to = 0;  // the x range watched, from its origin
        double squid_speed = -1;
        int squid_frame = -1;  // of the leap sheet; negative counts from its end
    };
    static constexpr double watch_height = 64;

    /** Each step: the ambush once the player is in its watch; frozen while the game is paused. */
    void on_step() override;
    const Params& params() const { return kind().variant<Params>(); }
};
