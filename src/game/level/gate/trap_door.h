#pragma once
#include "engine/core/instance.h"

namespace game {

/**
 * The steel door of a boss arena: a 16 x 64 solid wall with a door drawn over it.
 * It stays shut until `active` is set to 1 (a beaten boss does that), then slides open
 * and takes its wall away; once the player has gone more than 16 px past it to the
 * right it slides shut behind him, once in its life (again only if he walked back
 * before it had shut).
 */
class trap_door : public eng::Instance {
public:
    /** Where the sheet is: still on its shut or open frame, or playing. */
    enum class Motion { rest, opening, closing };

    static constexpr int shut_frame = 0;
    static constexpr int open_frame = 7;
    static constexpr int gate_depth = 101;
    static constexpr double wall_width = 16, wall_height = 64;
    // How far past its x the player must be before it closes behind him.
    static constexpr double pass_distance = 16;

    /** At creation: shut, still, its wall in place. */
    void on_create() override;
    /** Each step: the pause freeze, then opening or closing. */
    void on_step() override;
    /** At the end of the sheet: comes to rest open or shut. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;

    /** Whether the wall stands now. */
    bool wall_up() const;

    int active = 0;  // set to 1 from outside to open it; back to 0 once it is open
    int close = 0;   // 1 for good once it has closed behind the player
    Motion motion = Motion::rest;
    // A shut door whose wall waits for the player to step out of its place.
    int wall_due = 0;

private:
    void play(Motion m);
    /** Puts the wall up unless the player stands in its place; then it is due. */
    void raise_wall();
    void remove_wall();
    eng::Handle wall_;
};

}  // namespace game
