#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/system.h"

namespace app {

struct Options {
    std::string room;  // name or .tmj path; empty = the normal start
    bool headless = false;
    long frames = -1;  // -1: until the window closes (headless: 3600)
    std::string input;
    std::string dump;
    std::string screenshot;
    std::string data_dir;  // empty = the user's data folder
    std::string assets;    // empty = "assets" beside the binary
    eng::System system = eng::System::windows;
    bool display_given = false;  // otherwise ask the display (headless: 1920 x 1080)
    int display_w = 0, display_h = 0;
    std::optional<eng::Date> date;
    uint64_t seed = 1;
    bool help = false;
};

/** "--frames: not a number: x" and the like. */
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options parse_options(const std::vector<std::string>& args);
const char* usage();

}  // namespace app
