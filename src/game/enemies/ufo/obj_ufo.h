#pragma once
#include "game/enemies/ufo/ufo_form.h"

/**
 * The cruising ufo: flies sideways at its cruise height, turns at walls and shines its
 * beam straight down to the ground. The beam hurts the soldier under it while he has
 * control and kills one enemy and one knocked-out enemy a step. At a turn marker it
 * leaves upward; stomped it falls as its knocked-out form.
 */
class obj_ufo final : public game::UfoForm {
public:
    static constexpr const char* beam_head = "spr_ufo_light_a";
    static constexpr const char* beam_middle = "spr_ufo_light_b";
    static constexpr const char* beam_end = "spr_ufo_light_c";
    /** The beam's hurt: a column this many px either side of its x. */
    static constexpr double beam_half_width = 2;
    static constexpr double knock = 1000;  // world units, up and away from its x

    /** At creation: the shared defaults, its height as yset, the beam. */
    void on_create() override;
    /** Each step: the beam is measured again first, then the stages. */
    void on_step() override;
    /** In the room draw pass: the beam, then the saucer over it (white after a hit). */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double leng = 0;  // the beam's length in 16 px pieces

    /** How far the beam reaches below the origin, px. */
    double beam_bottom() const;

protected:
    /** Wall turn, turn marker, the beam's kills and hurt, the flight. */
    void motion() override;

private:
    void beam_hurt();
};
