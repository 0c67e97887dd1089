#pragma once
// A real game in small rooms drawn as text, with enemies held in place and stand-ins
// for the hazards and boss parts that the weapons only read and write by field name.
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"
#include "game/level/trap_spine.h"
#include "support/test_game.h"

namespace weapons_test {

/** Counts the frames an enemy is drawn white: its hit is cleared by that same draw. */
template <class Kind>
class FlashCounter : public Kind {
public:
    /** In the room draw pass, before the enemy's own draw clears hit. */
    void on_draw() override {
        if (this->hit > 0) ++flashes;
        Kind::on_draw();
    }
    void fields(eng::FieldVisitor& v) override {
        Kind::fields(v);
        v("flashes", flashes);
    }
    int flashes = 0;
};

/** A real dog held where it is put: its body is a static box over its sprite's box. */
class test_dog : public FlashCounter<obj_dog> {
public:
    void on_create() override;
};

/** A knocked-out dog held where it is put, gone down with 100 hp; it never gets up. */
class test_dog_flip : public FlashCounter<game::KnockedOutForm> {
public:
    void on_create() override;
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return "sprite_dog_flip"; }
};

/** A hazard stand-in: solid only in its lower-left half, so only a precise test meets the rest. */
class test_hazard : public trap_spine {
public:
    void on_create() override;
    void on_step() override {}
};

/**
 * Builds a room from rows of text, one character per 16 x 16 tile: '#' ground, '.' nothing,
 * 'P' the player (one at most; feet on the cell's bottom edge, 8 px into it).
 */
std::string ascii_room(const std::vector<std::string>& rows);

/** A started game in a room, without the player: gravity and the view are set as he would. */
class World {
public:
    explicit World(const std::vector<std::string>& rows);
    eng::Game& game() { return tg_.game(); }
    void step(int n = 1) { tg_.step(n); }
    plat::NullRenderer& renderer() { return tg_.renderer(); }
    eng::Instance* spawn(const std::string& kind, double x, double y, double facing = 1);
    /** Creates kind and moves it, body and all, so its box's top-left corner is at (left, top). */
    eng::Instance* place(const std::string& kind, double left, double top);
    /** Live instances of exactly this kind, active or not. */
    std::vector<eng::Instance*> all(const std::string& kind);
    eng::Instance* one(const std::string& kind);
    int count(const std::string& kind) { return static_cast<int>(all(kind).size()); }
    /** Plays of a sound since the room started. */
    int plays(const std::string& sound, int priority);
    void pause();
    void resume();

private:
    test::TestGame tg_;
};

}  // namespace weapons_test
