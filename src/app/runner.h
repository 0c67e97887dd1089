#pragma once
#include <functional>
#include <string>

#include "app/options.h"

namespace app {

/** Runs the game as the options say; returns the process exit code (2 on bad input). */
int run(const Options& options);

/** The assets folder beside the running binary. */
std::string default_assets_dir();

}  // namespace app
