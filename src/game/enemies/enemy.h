#pragma once
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/instance.h"
#include "game/enemies/obj_dog_die_effect.h"
#include "game/kind_ref.h"
#include "game/level/coins/obj_coin5.h"

namespace game {

/** -1, 0 or 1: which way a distance or speed points. */
inline double sign_of(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

/** The parts of an enemy's step; each kind lists the ones it has, in its own order. */
enum class Stage {
    bomb,    // the bomb answer under the 25-step latch
    pause,   // the pause freeze
    motion,  // the kind's own walking, sight and attacks
    stomp,   // flip = 1 turns it into its knocked-out form
    death,   // hp at its threshold: coin, death effect, gone
    hazard,  // touching a trap_spine member dies as by hp
    water,   // a watter tile at the origin: splash, gone, nothing left
};

/** The order most live kinds use. */
inline const std::vector<Stage> family_order{Stage::bomb,  Stage::pause, Stage::motion,
                                             Stage::stomp, Stage::death, Stage::hazard,
                                             Stage::water};
/** The order of the knocked-out forms: no motion and no stomp of their own. */
inline const std::vector<Stage> knocked_out_order{Stage::bomb, Stage::pause, Stage::death,
                                                  Stage::hazard, Stage::water};

/** When hp kills: dogs die at 0, nearly everything else lives at 0 until the next hit. */
enum class DeathAt { at_or_below_zero, below_zero, never };

/** What a dead enemy leaves: a coin just above it and its death effect. */
struct Remains {
    KindRef coin = kind_of<obj_coin1>;             // null: no coin
    KindRef effect = kind_of<obj_dog_die_effect>;  // null: no effect
    std::string effect_sprite;                     // empty: the effect's own picture
    int effect_depth = -1;                         // added to the enemy's depth ...
    bool effect_depth_is_offset = true;            // ... or, when false, the depth itself
    bool effect_takes_alpha = false;               // fading kinds leave a faded effect
    // Art drawn beside its origin leaves its coin and effect offset the same way.
    double coin_dx = 0;
    double effect_dx = 0, effect_dy = 0;
    double effect_yscale = 1;  // -1: the effect drawn upside down
};

/** One kind's numbers for the shared stages. */
struct EnemyRules {
    std::vector<Stage> order;
    double knock_up = 2000;  // the bomb's upward push, world units; 0: no push
    bool bomb_sets_hit = true;
    DeathAt death_at = DeathAt::below_zero;
    Remains remains;
    // A live kind: its knocked-out form (null: it ignores flip). A knocked-out form:
    // the live kind it gets up as (null: it never does).
    KindRef other_form = nullptr;
    // Water takes it only while it falls (it may rise out of a pool unharmed).
    bool drowns_only_falling = false;
};

/** A physics box standing on the origin. */
struct BodyShape {
    double width = 14, height = 12;  // pixels
    double mass = 6;                 // kg
    double friction = 0;
    // Resting bodies sink a little into the ground; the box sits this much higher.
    double foot_lift = 0.3;
    double chamfer = 1.5;  // the lower corners cut off, pixels
    double dx = 0;         // the box's middle this far right of the origin, for art drawn aside
    // A ceiling walker: the box hangs under the origin, clear of the ceiling by
    // foot_lift, its upper corners cut off. It moves only by the velocity it is given:
    // neither gravity nor a push takes it off the ceiling.
    bool hangs = false;
};

/** Alarm of the bomb latch, and how long it holds. */
inline constexpr int bomb_latch_alarm = 10;
inline constexpr int bomb_latch_steps = 25;
/** Enemies step after the player and his shots, so a shot's hit is still set when they look. */
inline constexpr int enemy_step_group = 1;

/**
 * What every enemy, live or knocked out, shares: hp, hit and the bomb latch, the hit
 * flash, and the stages of its step. A kind gives its rules and, for Stage::motion, its
 * own motion(); its step runs the stages in its rules' order and ends at the first
 * stage that removes or freezes it. One that has fallen out of the room is removed first.
 */
class Enemy : public eng::Instance {
public:
    Enemy() { step_group = enemy_step_group; }

    /** Each step: the kind's stages in its order; one that fell out of the room just goes. */
    void on_step() override;
    /** When an alarm fires: alarm 10 ends the bomb latch; the others go to alarm_rule. */
    void on_alarm(int n) final;
    /** In the room draw pass: one solid white frame after a hit, else the sprite. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

    double hp = 0;
    double hit = 0;   // 1 after a shot or a bomb; the next draw shows white and clears it
    double boom = 0;  // 1 while the bomb latch holds

    /** The shared numbers; the default has no stages, so a bare member does nothing. */
    virtual const EnemyRules& rules() const;
    /** The blast its bomb answer takes: the player's. */
    virtual const eng::KindInfo& blast_kind() const;

    // The stages, for kinds that need one outside their step.
    void bomb_answer();
    /** Deactivates itself, body off, while the game is paused; true when it froze. */
    bool pause_freeze();
    /** Stage::stomp; live kinds answer flip. */
    virtual void stomp_answer() {}
    bool death_test();
    bool hazard_test();
    bool water_test();
    /** Coin, death effect and removal. */
    void die();
    /** Whether it has fallen past the room's bottom, where nothing could ever stop it. */
    bool below_room() const;

    /**
     * A block in the one-pixel band just outside its side dir (+1 right, -1 left), over
     * its height less its bottom row. Bodies come to rest a fraction of a pixel from a
     * wall, so the band follows the box as it is, never its rounded pixels.
     */
    eng::Instance* wall_beside(double dir) const;
    /** That band as a box, for tests against other kinds than ground. */
    eng::Box side_band(double dir) const;
    /**
     * Whether a block lies under its bottom corner on side dir, two rows below its box;
     * reach moves the probe that many pixels further out, for walkers that turn early.
     */
    bool ground_under_corner(double dir, double reach = 0) const;
    eng::Instance* block_at(double px, double py) const;
    eng::Instance* block_on_line(double x1, double y1, double x2, double y2) const;
    /** The player (see find_player), or null. */
    eng::Instance* player() const;

protected:
    /** Stage::motion. */
    virtual void motion() {}
    /** The kind's own alarms (every one but the latch). */
    virtual void alarm_rule(int /*n*/) {}
    /** Called when hp kills it, before its remains appear (never on hazards or in water). */
    virtual void before_hp_death() {}
    void make_body(const BodyShape& shape);
    void run_stage(Stage s);
};

}  // namespace game
