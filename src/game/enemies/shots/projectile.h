#pragma once
#include <cstdint>

#include "engine/core/instance.h"
#include "game/enemies/enemy.h"

class char_;

namespace game {

/** Which state of the soldier a shot bursts on when it touches him. */
enum class BurstsOn { never, any, vulnerable, hurt };

/** One kind's answers to the tests every enemy shot shares. */
struct ProjectileRules {
    bool ends_on_ground = true;  // its box meeting a block bursts it
    BurstsOn bursts_on = BurstsOn::any;
    // Touching a soldier who can be hurt costs him a heart. Off for the straight shot,
    // which the soldier's own step tests.
    bool hurts = true;
    bool drowns = true;  // its origin in water: a splash, and it is gone
};

/**
 * The one rule for an enemy shell or shot that reaches the soldier by its own test: a
 * soldier who can be hurt loses a heart through the one hurt sequence, knocked back
 * away from it. A soldier already hurt is spared.
 */
void shell_hurts(char_& player, const eng::Instance& shell);

/**
 * What every enemy shot and shell shares. Each step, in this order: the pause freeze;
 * gone once its box has left the room below or at a side (above it may come back
 * down); the kind's flight; ground; the soldier; water; then the kind's own tests.
 * Every stage that ends it ends the step.
 */
class Projectile : public eng::Instance {
public:
    // After the soldier, who must see a shot in the frame it reaches him.
    Projectile() { step_group = enemy_step_group; }

    void on_step() override;

protected:
    virtual const ProjectileRules& rules() const = 0;
    /** Sets its velocity for this step. */
    virtual void fly() {}
    /** Its box has met a block: by default it bursts. */
    virtual void on_ground() { burst(); }
    /** It has touched the soldier in a state it bursts on. */
    virtual void on_player(char_& /*player*/) { burst(); }
    /** Whether it touches the soldier: its box meets his, unless the kind says otherwise. */
    virtual bool touches(const char_& player) const;
    /** After water: the kind's own tests; true when it ended. */
    virtual bool after() { return false; }
    /** Removes it and leaves whatever marks its end (a spark, a burst); nothing by default. */
    virtual void burst() { destroy(); }

    /**
     * A fixed-rotation box of w x h pixels centred on the origin. It meets what `meets`
     * says physically (usually nothing: its own tests end it).
     */
    void make_box(double w, double h, double mass_kg, bool gravity, uint16_t meets = 0);
    /** Creates kind T at (px, py) at depth d with this shot's facing. */
    template <class T>
    T* leave(double px, double py, int d);

private:
    bool test_player();
};

/** A muzzle: one step after it appears it makes its shot, two steps later it goes. */
class Muzzle : public eng::Instance {
public:
    static constexpr int shot_alarm = 0, end_alarm = 1;
    static constexpr int shot_depth = -99;

    void on_create() override;
    void on_alarm(int n) override;

protected:
    /** Makes the shot at (x, y) with its facing. */
    virtual void make_shot() = 0;
};

template <class T>
T* Projectile::leave(double px, double py, int d) {
    T* made = game().template create<T>(px, py);
    made->depth = d;
    made->image_xscale = image_xscale;
    return made;
}

}  // namespace game
