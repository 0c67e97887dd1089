#pragma once
#include <functional>
#include <string>

#include "app/options.h"
#include "app/replay.h"

namespace eng {
class Game;
}

namespace app {

/** Runs the game as the options say; returns the process exit code (2 on bad input). */
int run(const Options& options);

/**
 * Runs up to count frames, feeding the replay's events as their frames come; stops early
 * at the frame limit (none when negative) or when the game asked to quit. Returns whether
 * the run goes on.
 */
bool run_frames(eng::Game& game, const std::vector<ReplayEvent>& replay, size_t& next_event,
                int count, long limit);

/** The assets folder beside the running binary. */
std::string default_assets_dir();

}  // namespace app
