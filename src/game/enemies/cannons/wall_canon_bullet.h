#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

namespace game {

/** Where a shell going dir (+1 right, -1 left) from (x, y) blows up: at its middle. */
void shell_blast(eng::Instance& shell, double dir);

}  // namespace game

/**
 * The slow shell: an enemy that crawls level out of its cannon at 1 px a step. It blows
 * up on ground ahead, on touching the soldier in any state, and when its hp goes below
 * 0. A stomp knocks it down instead. Bombs, hazards and water leave it be.
 */
class wall_canon_bullet final : public obj_dog {
public:
    struct Params {
        double dir = 1;                      // +1 crawls right, -1 left
        const char* knocked_down = nullptr;  // the kind a stomp makes of it
    };
    static constexpr double crawl_speed = 1;
    static constexpr double start_hp = 10;
    // Its tail may start inside the wall its cannon hangs on; only the rest meets ground.
    static constexpr double tail = 5;

    /** At creation: its level body, its hp and its facing. */
    void on_create() override;
    void on_animation_end() override {}
    const game::EnemyRules& rules() const override;
    /** Knocked down once stomped; else it blows up on touching the soldier. */
    void stomp_answer() override;

    const Params& params() const { return kind().variant<Params>(); }

protected:
    /** Gone once out of the room; the crawl; ground ahead. */
    void motion() override;
    void alarm_rule(int /*n*/) override {}
    void before_hp_death() override;

private:
    bool ground_ahead() const;
    bool touches_player() const;
    void explode();
};

/**
 * A stomped slow shell: it pops up, falls and blows up where it lands, or is lost in
 * water. It never gets up and nothing else ends it.
 */
class wall_canon_bullet_flip final : public enemi_flip_parent {
public:
    struct Params {
        double dir = 1;  // the way its shell was crawling
    };
    static constexpr double pop_force = 1000;
    // Its water probe: over the middle of its body.
    static constexpr double probe_dx = 10, probe_dy = -5;

    /** At creation: its falling body and the pop. */
    void on_create() override;
    const game::EnemyRules& rules() const override;

    const Params& params() const { return kind().variant<Params>(); }

protected:
    /** Landing, then water. */
    void motion() override;
};
