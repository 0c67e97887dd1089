#pragma once
#include "engine/core/game.h"

/**
 * A laser piece: an emitter or a beam piece of a gate or a wall. While on it hurts
 * the soldier and kills enemies in its box. Gate pieces belong to one of the two
 * groups the room's controller switches in turn; walls stay on unless a mover opens
 * them. Every piece name is a row of this one class.
 */
class trap_laser : public eng::Instance {
public:
    enum class Group { a, b, wall };
    // Which emitters bring the room's controller, and whether before or after going off.
    enum class Emitter { none, vertical, horizontal };
    struct Params {
        Group group = Group::a;
        Emitter emitter = Emitter::none;
        const char* on_sprite = "spr_laser_cent";
        const char* off_sprite = nullptr;  // nothing drawn while off
    };

    /** At creation: depth 100, off (an emitter may bring the controller first). */
    void on_create() override;
    /** Each step: the damage rule while on, then the pause freeze. */
    void on_step() override;
    /** Called in the draw pass: the on or off picture at the current frame. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

    Group group() const { return params().group; }

    int active = 0;  // 1 on, 0 off

protected:
    const Params& params() const { return kind().variant<Params>(); }
    /** The damage rule and the freeze; true when the world froze this piece. */
    bool laser_step();
};

/** A laser wall piece: on from its creation, off while a mover passes its middle. */
class trap_laser_line final : public trap_laser {
public:
    /** At creation: as a gate piece, but on. */
    void on_create() override;
    /** Each step: the laser's own step, then the mover test. */
    void on_step() override;
    /** Alarm 0: the mover has been gone long enough; the wall closes again. */
    void on_alarm(int n) override;
};
