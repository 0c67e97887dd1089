#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"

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
    /** Releases the riding joint but keeps phy_joint set until he leaves the ground. */
    void release_joint();

    int hp = 1;
    int hpmax = 1;
    int hit = 0;
    int shader_var = 0;
    int blink_var = 0;
    int jumpactive = 0;
    int attack = 0;
    int boom_delay = 0;
    int phy_joint = 0;  // physics joint id; 0 when none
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
    /** Any member of kind (looked up by name; none when the kind is not registered). */
    eng::Instance* on_line(const char* kind, double x1, double y1, double x2, double y2,
                           bool precise) const;
    eng::Instance* in_pixels(const char* kind, double l, double t, double r, double b,
                             bool precise) const;
    eng::Instance* make(const char* kind, double px, double py, int at_depth);
    void move_to(double px, double py);

    void camera();
    void ride();
    void record_safe_ground();
    void controls();
    /** Returns false when the player lost control in them (died or fell into water). */
    bool damage_tests();
    void die(bool in_water);
    void stomp(eng::Instance& enemy);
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
    void set_look_sprite(int number);
    void fill_look_tables();
    void read_build();
    void add_touch_keys();
    void make_body();
};
