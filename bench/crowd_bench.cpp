// Frame cost of a floor crowded with walking dogs, all in view, run headless through
// the real game: the cost per enemy should not grow with the number of enemies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/enemies/obj_dog.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/player/physics_tuning.h"
#include "support/ascii_room.h"
#include "support/test_game.h"

namespace {

constexpr int floor_tiles = 200;  // a 3200 px floor between two walls
constexpr int room_rows = 12;

std::vector<std::string> crowd_rows() {
    std::vector<std::string> rows;
    for (int r = 0; r < room_rows - 2; ++r)
        rows.push_back("#" + std::string(floor_tiles - 2, '.') + "#");
    // The soldier on a ledge over the middle, out of the dogs' reach, so he lives on and
    // every dog keeps looking for him.
    const int ledge_row = room_rows - 6, mid = floor_tiles / 2;
    rows[ledge_row - 1][mid] = 'P';
    rows[ledge_row].replace(mid - 1, 3, "###");
    rows.push_back(std::string(floor_tiles, '#'));
    rows.push_back(std::string(floor_tiles, '#'));
    return rows;
}

void BM_DogCrowdFrame(benchmark::State& state) {
    const int dogs = static_cast<int>(state.range(0));
    test::TestGame tg(test::TestGame::Real{eng::System::windows, 1920, 1080, "", {}});
    tg.load_room(test::ascii_room(crowd_rows()));
    eng::Game& g = tg.game();
    g.physics().set_gravity(player_tuning::gravity);
    global.c_gamepause = 0;
    // Evenly spread over the floor inside the walls, standing on it.
    const double left = 16, right = (floor_tiles - 1) * 16.0, floor_y = (room_rows - 2) * 16.0;
    for (int i = 0; i < dogs; ++i)
        g.create<obj_dog>(left + (right - left) * (i + 0.5) / dogs, floor_y);
    // Until the soldier has arrived, then the camera over the whole room.
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) g.frame();
    g.view().width = g.room_width();
    g.view().height = g.room_height();
    for (int i = 0; i < 60; ++i) g.frame();

    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        g.frame();
        spent += std::chrono::steady_clock::now() - t0;
    }
    const double us = std::chrono::duration<double, std::micro>(spent).count();
    state.counters["us_per_frame"] = us / static_cast<double>(state.iterations());
    // Sanity figures: the dogs are all there and in view, and the soldier is in control.
    const auto alive = g.all<obj_dog>();
    int in_view = 0;
    for (const obj_dog* d : alive)
        if (d->x >= g.view().x && d->x <= g.view().x + g.view().width) ++in_view;
    state.counters["dogs"] = static_cast<double>(alive.size());
    state.counters["in_view"] = in_view;
    state.counters["soldier"] = game::find_player(g) && global.c_controll == 1 ? 1 : 0;
}
BENCHMARK(BM_DogCrowdFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
