#pragma once
#include "engine/core/game.h"

/**
 * The end of every fight: the bar goes at once, the wreck blinks white every 4 frames
 * and puffs every 15 inside the boss's box, and when its time is up the boss's own end
 * actions run and the arena's exit gate opens. It stays in the room as the wreck.
 */
class boss_death : public eng::Instance {
public:
    /** Whose flash the blink turns: the wreck's own, or the whole boss's (parts still stand). */
    enum class Blink { own, whole_boss };
    /** The numbers of one boss's sequence. */
    struct Sequence {
        int length = 150;  // frames until the end actions
        // Puffs appear uniformly in x + [left, right], y + [top, bottom].
        double left = -10, right = 10, top = -27, bottom = -5;
        Blink blink = Blink::own;
        bool body = false;       // a physics body, for wrecks that can fall
        double throw_up = 0;     // force sending it up at creation, world units
        bool opens_gate = true;  // false: the boss leaves its own way out
    };
    enum Alarm : int {
        blink_alarm = 0,  // the white toggles
        puff_alarm = 1,   // one more puff
        end_alarm = 2,    // the end actions and the gate
    };
    static constexpr int blink_frames = 4;
    static constexpr int puff_frames = 15;

    /** At creation: frame 0 held, the bar hidden, the three timers started. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    void on_alarm(int n) override;
    /** Called in the room draw pass: in solid white while the blink is on. */
    void on_draw() override;
    /**
     * Last in the frame: once the sequence is over, a boss whose parts outlast it counts
     * their flash down itself, since the object that did is gone.
     */
    void on_frame_end() override;
    void fields(eng::FieldVisitor& v) override;

    int hit = 0;   // the own blink: 1 while drawn white
    int gate = 0;  // the exit gate's object id in the room's map; 0 for an arena without one
    int over = 0;  // 1 once the end actions have run

protected:
    virtual const Sequence& sequence() const = 0;
    /** The boss's own end: its wreck picture, wreck pieces, its way out. */
    virtual void end_actions() {}
};

namespace game::boss {

/**
 * Gives a wreck (or a piece of one) a body of its picture's box that falls and rests on
 * the ground and meets nothing else; false when it has no picture.
 */
bool make_wreck_body(eng::Instance& wreck);

/** The fight's death object, if one stands. */
boss_death* death_of_fight(eng::Game& g);

/**
 * Creates the fight's one death object of kind T at (x, y) with the given depth, facing
 * and exit gate; when one already stands (two parts found the boss beaten in the same
 * frame) nothing is created and null is returned.
 */
template <class T>
T* create_death(eng::Game& g, double x, double y, int depth, double xscale, int gate) {
    if (death_of_fight(g)) return nullptr;
    T* death = g.create<T>(x, y);
    death->depth = depth;
    death->image_xscale = xscale;
    death->gate = gate;
    return death;
}

}  // namespace game::boss
