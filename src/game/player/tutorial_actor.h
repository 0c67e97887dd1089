#pragma once
#include <string>

#include "engine/core/game.h"
#include "game/player/char_.h"

namespace game {

/**
 * The tutorial's self-playing soldier as the dog it fights sees it. That soldier is a
 * member of the player kind and of this too; act is the state its own step runs.
 */
class TutorialActor {
public:
    virtual ~TutorialActor() = default;
    std::string act = "stay";
};

/** Sets act on every tutorial soldier in the room; a room without one is left alone. */
inline void set_tutorial_act(eng::Game& g, const std::string& act) {
    const eng::KindInfo* player = g.registry().find(typeid(char_));
    if (!player) return;
    for (eng::Instance* i : g.all(*player))
        if (auto* t = dynamic_cast<TutorialActor*>(i)) t->act = act;
}

}  // namespace game
