#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

/**
 * The dog the tutorial's soldier fights: a walker with a great many hit points that
 * keeps running at him longer once it sees him. Its death by hp ends the fight.
 */
class obj_dog1 final : public obj_dog {
public:
    static constexpr double start_hp = 980;
    static constexpr int sight_anger = 100;

    /** At creation: the walker's, with its own hp. */
    void on_create() override;
    const game::EnemyRules& rules() const override;

protected:
    int sight_anger_steps() const override { return sight_anger; }
    /** Tells the tutorial's soldier the fight is over. */
    void before_hp_death() override;
};

/** The knocked-out tutorial dog; it gets up as the tutorial dog. */
class obj_dog_flip1 final : public game::KnockedOutForm {
public:
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return "sprite_dog_flip"; }
    /** Tells the tutorial's soldier the fight is over. */
    void before_hp_death() override;
};
