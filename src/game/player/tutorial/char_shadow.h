#pragma once
#include "engine/core/instance.h"

/**
 * The ghost soldier of a demonstration scene. Hidden until the player walks into the
 * zone just behind it, it then shoots a ghost dog out of hiding, jumps on it, drops a
 * ghost bomb beside it, shoots it dead and walks off to the right, fading away. It
 * belongs to none of the kinds the player, his shots and his bombs test.
 */
class char_shadow final : public eng::Instance {
public:
    /** At creation: hidden, translucent, facing right, with its body. */
    void on_create() override;
    /** Every step: the start, the jump, the stomp, the landing and the leaving. */
    void on_step() override;
    /** Alarm 1, every 3 steps while attack is 1: the shooting. */
    void on_alarm(int n) override;
    /** In the room draw pass: itself and the gun over it, at its alpha. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

    int active = 0;  // 1 once the player has entered its zone
    int attack = 1;  // 1 while alarm 1 shoots
    int jump = 0;    // 1 after its one jump
    int bounce = 0;  // 1 from the stomp until it lands
    int run = 0;     // 1 after the landing: it leaves once no ghost dog is left
    int C_sprite_gun = 0, C_sprite_decoi = 0;

    static constexpr double alpha = 0.6;
    static constexpr double fade_per_step = 0.005;
    static constexpr double zone_width = 32, zone_height = 48;
    static constexpr double jump_ahead = 64;

private:
    bool player_in_zone() const;
    void start();
    void stomp();
    bool landed() const;
    void leave();
    const eng::Sprite* pose() const;
};
