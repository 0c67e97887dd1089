#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

/**
 * The first ghost dog of a demonstration scene: hidden and still until a ghost bullet
 * hits it, then it runs left at the ghost. It walks as a dog but belongs to none of the
 * enemy kinds, so nothing of the real game meets it; only the ghost's bullets, stomp
 * and bomb do.
 */
class obj_dog_shadow : public obj_dog {
public:
    /** At creation: a dog's, standing, hidden and translucent, with 10000 hp. */
    void on_create() override;
    /** Every step: waking on a hit, the run, the stomp answer, death, hazard and water. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;
    const eng::KindInfo& blast_kind() const override;

    int active = 0;  // 1 once it has shown itself

    static constexpr double start_hp = 10000;
    static constexpr double alpha = 0.6;

protected:
    eng::Instance* quarry() const override;
    const eng::KindInfo& quarry_kind() const override;
    void carry_into(game::Enemy& form) override { form.image_alpha = image_alpha; }
    /** Whether the shared stages after the motion removed it. */
    bool after_motion();
};

/** A second ghost dog: it walks as a dog from the moment the ghost starts. */
class obj_dog_shadow1 final : public obj_dog_shadow {
public:
    /** Every step: the pause, waking with the ghost, the ghost bomb, a dog's walk, the rest. */
    void on_step() override;
};

/** The knocked-out ghost dog: lies where it fell until it dies; it never gets up. */
class obj_dog_flip_shadow final : public game::KnockedOutForm {
public:
    /** At creation: a knocked-out dog's, translucent, with a ghost body. */
    void on_create() override;
    /** Every step: the pause, the ghost bomb, death, hazard and water. */
    void on_step() override;
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return "sprite_dog_flip"; }

private:
    void ghost_blast_answer();
};
