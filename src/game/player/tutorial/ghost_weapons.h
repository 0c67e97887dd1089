#pragma once
#include "engine/core/instance.h"
#include "game/player/weapons/bullets.h"
#include "game/player/weapons/char_bomb_explo.h"
#include "game/player/weapons/char_boom.h"

// The ghost's gun and bomb: gun 1's and the player's, translucent, and meeting only the
// ghost dogs among the enemies.

/** The ghost's muzzle flash: puts out its bullet on its first step and goes. */
class gun3effect1_shadow final : public eng::Instance {
public:
    /** At creation: gun 1's flash, translucent. */
    void on_create() override;
    /** On its first step: the bullet, and it goes. */
    void on_step() override;
};

/** The ghost's bullet: gun 1's flight and rule against the ghost dogs, 10 a hit. */
class gun3effect2_shadow final : public gun_bullet {
public:
    void on_create() override;

protected:
    const BulletTraits& traits() const override;
    std::string sprite_name() const override { return "spr_gun3effect2"; }
    game::ShotRule rule() const override;
    // It flies on out of sight: only the room's edge, a block or a hit ends it.
    bool ends_at_view_edge() const override { return false; }
};

/** The ghost bullet's impact: plays once over everything, translucent. */
class gun3effect3_shadow final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
    void on_draw() override {}
    /** In the draw-end pass, over everything drawn before. */
    void on_draw_end() override { draw_self(); }
};

/** The ghost's bomb: the player's bomb, translucent, resting only on ground and hazards. */
class char_boom_shadow final : public char_boom {
public:
    void on_create() override;

protected:
    void make_blast() override;
};

/** The ghost bomb's blast: only the ghost dogs answer it. */
class char_bomb_explo_shadow final : public char_bomb_explo {
public:
    void on_create() override;
};
