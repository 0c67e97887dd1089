#pragma once
// Members of the player kind that do nothing, for rules that only ask where he is.
#include "game/player/char_.h"
#include "game/player/tutorial_actor.h"

namespace enemy_test {

/** A soldier that never acts, moves or draws: it stays where it is put, with no box. */
class still_soldier : public char_ {
public:
    void on_create() override {}
    void on_step() override {}
    void on_end_step() override {}
    void on_alarm(int /*n*/) override {}
    void on_animation_end() override {}
    void on_draw() override {}
    void on_draw_gui() override {}
    void on_destroy() override {}
};

/** The tutorial's soldier as far as the dog it fights can tell. */
class test_tutor final : public still_soldier, public game::TutorialActor {};

inline void register_still_soldiers(eng::Registry& r) {
    r.add<still_soldier, char_>("test_still_soldier");
    r.add<test_tutor, char_>("test_tutor");
}

}  // namespace enemy_test
