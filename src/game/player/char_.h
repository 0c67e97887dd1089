#pragma once
#include <string>
#include <vector>

#include "engine/core/game.h"

class block;
class obj_dog;

/**
 * What one hurt does beyond the common part (heart, flash, invulnerability, hit
 * pose, knock-back). Every source of damage builds one and calls char_::hurt.
 */
struct HurtSource {
    enum class Sound { always, never, while_alive };
    double force_x = 0, force_y = 0;  // knock-back, physics world units
    Sound sound = Sound::always;
    bool heart_only_while_alive = false;  // contact with a walker never drives hp below 0
    bool release_joint = true;            // false: he keeps riding his platform
    bool needs_control = false;           // sources that never hit a player without control
    bool lock_jump = false;               // the explosion also locks the jump until alarm 2
};

/** The player's soldier. */
class char_ : public eng::Instance {
public:
    /** Called when the level places him: reads the build, arrives by teleport. */
    void on_create() override;
    /** Called every step while active: camera, riding, input, damage. */
    void on_step() override;
    /** Called after the physics step: the pause freeze. */
    void on_end_step() override;
    /** Called when one of his eight timers runs out. */
    void on_alarm(int n) override;
    /** Called when a sheet ends: the arrival hands over control. */
    void on_animation_end() override;
    /** Called in the room draw pass: body, flash, blink, beam, gun, talk prompt. */
    void on_draw() override;
    /** Called on the GUI layer: the black fade-in of the level. */
    void on_draw_gui() override;
    /** Called when he is destroyed: his touch keys go with him. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override;

    /** The one hurt sequence. Returns false when the guard refuses it. */
    bool hurt(const HurtSource& src);
    /** His timers: the index in alarm of each. */
    enum Alarm : int {
        jump_lock = 0,      // ends the jump lock
        fire_lock = 1,      // ends the trigger lock
        hit_pose = 2,       // the hit pose gives way to the run look, jump lock off
        invulnerable = 3,   // the blinking and the hurt guard end
        hand_back = 4,      // control and the HUD come back
        fire_pose = 5,      // the standing fire pose shows ...
        fire_pose_end = 6,  // ... and gives way to the run look
        bomb_lock = 7,      // another bomb may be dropped
    };
    /** Where he is in the room's life. */
    enum class Phase {
        arriving,  // the teleport sheet plays: the beam shows, no gun, the HUD still hidden
        in_play,   // he shows one of his looks
    };
    Phase phase = Phase::arriving;

    /** Releases the riding joint but keeps phy_joint set until he leaves the ground. */
    void release_joint();
    /** Kind name of gun gun_num's muzzle; "" for a gun that fires nothing. */
    static const char* muzzle_of(int gun_num);

    int hp = 1;
    int hpmax = 1;
    int hit = 0;
    int shader_var = 0;
    int blink_var = 0;
    int jumpactive = 0;
    int attack = 0;
    int boom_delay = 0;
    int phy_joint = 0;      // physics joint id; 0 when none
    eng::Handle riding_on;  // the ground phy_joint was made with
    int jump_into_watter = 0;
    double x_phy_blacktrack = 0, y_phy_blacktrack = 0;
    // The recorded ground's physics x at the time, so the respawn follows ground that moved.
    double block_x_blacktrack = 0;
    double viewx = 0, viewy = 0;
    std::string guneffect;  // kind name of the carried gun's muzzle; "" fires nothing
    int C_sprite_run = 0, C_sprite_gethit = 0, C_sprite_decoi = 0;  // sprite numbers
    int C_sprite_gun = 0;
    double subindex = 0;
    double black_alpha = 1;
    // Where he stood when he died, before his body was moved out of the room.
    double death_x = 0, death_y = 0;
    // Set by the first drawn frame after the arrival: the HUD has been shown.
    int gui_shown = 0;

    // Touch keys registered at creation, deleted with the player.
    std::vector<int> touch_keys;

private:
    /** His box as whole pixel rows and columns, every edge inclusive. */
    struct Edges {
        double l, t, r, b;
    };
    Edges edges() const;
    /** Any member of T on the line, never himself. */
    template <class T>
    T* on_line(double x1, double y1, double x2, double y2, bool precise) const {
        return collision_line<T>(x1, y1, x2, y2, precise, true);
    }
    /** Any member of T in the pixel box, every edge inclusive, never himself. */
    template <class T>
    T* in_pixels(double l, double t, double r, double b, bool precise) const {
        // the half pixel takes in the last column and row, which are inclusive
        return collision_rectangle<T>(l, t, r + 0.5, b + 0.5, precise, true);
    }
    template <class T>
    T* make(double px, double py, int at_depth) {
        T* i = game().create<T>(px, py);
        if (i) i->depth = at_depth;
        return i;
    }
    /** A kind named by text (his muzzle); nothing when no such kind is registered. */
    eng::Instance* make_named(const std::string& kind, double px, double py, int at_depth);
    /** Every member of T in the pixel box, every edge inclusive, never himself. */
    template <class T>
    std::vector<eng::Instance*> all_in_pixels(double l, double t, double r, double b,
                                              bool precise) const {
        return game().collision().rectangle_all(l, t, r + 0.5, b + 0.5, game().registry().of<T>(),
                                                precise, this);
    }
    void move_to(double px, double py);

    void camera();
    void ride();
    /** Ground his joint may hold on to: any with a body but the cart lid. */
    bool rideable(const block* b) const;
    /** Makes the riding joint with ground. */
    void join(block& ground);
    void record_safe_ground();
    void controls();
    /** Returns false when the player lost control in them (died or fell into water). */
    bool damage_tests();
    void die(bool in_water);
    void stomp(obj_dog& enemy);
    void walk();
    void animate();
    void jump();
    void cap_fall();
    void fire();
    void talk();
    void pad_switch();
    bool held(int key, int pad_button) const;
    bool pressed(int key, int pad_button) const;
    const eng::Sprite* look(int number) const;
    /** Shows look number and so ends the arrival; a missing sheet changes nothing. */
    void set_look_sprite(int number);
    void read_build();
    void add_touch_keys();
    void make_body();
};

namespace game {

/** Whether a frozen (deactivated) player counts, as for readers that run while paused. */
enum class Frozen { skip, include };

/**
 * The player: the earliest created live char (or member of it), or null, also when a
 * test world has no player kind at all.
 */
char_* find_player(eng::Game& g, Frozen frozen = Frozen::skip);

}  // namespace game
