#pragma once

namespace eng {
class Game;
}

namespace game::upgrade {

/**
 * Pays price coins from the coin pair after the integrity test (a broken pair is
 * zeroed first, so the payment then fails). Whatever the outcome the pair is put
 * into the store; the caller writes what it bought and saves. True when paid.
 */
bool pay(eng::Game& g, double price);

/** The menu click and the error sound, only while sound is on. */
void click_sound(eng::Game& g);
void error_sound(eng::Game& g);

/** An analytics event with three empty parameters, on Android only. */
void tell(eng::Game& g, const char* event);

}  // namespace game::upgrade
