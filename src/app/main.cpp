/*
 * Turns the command line into options and runs the game with them; a usage error exits with 2,
 * help with 0.
 */
#include <iostream>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    try {
        options = app::parse_options(args);
    } catch (const app::UsageError& e) {
        std::cerr << "corvex: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << app::usage();
        return 0;
    }
    return app::run(options);
}
