#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace app {

/** One line of a replay: an input event, or an advert callback, at a frame. */
struct ReplayEvent {
    long frame = 0;
    enum class Kind { input, advert } kind = Kind::input;
    eng::InputEvent input{eng::InputEvent::Type::key_down, 0, 0, 0, 0, {}};
    std::string advert_type;  // "rewardedvideo_watched" ...
};

/** The last frame a replay line may name, far beyond any run. */
inline constexpr long max_replay_frame = 100000000;

/** "path:LINE: reason" */
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * Parses a replay: one event a line, `FRAME down|up|press KEY`,
 * `FRAME touch X Y down|up`, `FRAME pointer X Y down|up`,
 * `FRAME pad SLOT connect NAME|disconnect|down CODE|up CODE`, `FRAME advert TYPE`;
 * a '#' at the start or after a space begins a comment. Lines go in frame order.
 * `press` yields a down at FRAME and an up at FRAME + 1.
 * Events come out sorted by frame, keeping file order within a frame.
 */
std::vector<ReplayEvent> parse_replay(const std::string& text, const std::string& path);
std::vector<ReplayEvent> load_replay(const std::string& path);
/** Key names of replays (A..Z, 0..9, Escape, Return, Space, F1..F12, Left...), or a number. */
int replay_key_code(const std::string& name);  // -1 when unknown

}  // namespace app
