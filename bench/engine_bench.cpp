// Frame cost of a crowded room, run headless through the real frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/game.h"
#include "platform/headless_audio.h"
#include "platform/null_renderer.h"

namespace {

// The sides must stay multiples of 16: empty_room_json() divides them by the tile size, giving 100
// x 60 cells, and populate() walks the same cells.
constexpr int room_w = 1600, room_h = 960;
constexpr int tile_count = 2000;
constexpr int crate_count = 300;
constexpr int prober_count = 300;
// The crates bounce inside this walled pit, clear of the tiles below it.
constexpr double pit_left = 16, pit_right = 784, pit_top = 16, pit_bottom = 560;

// The target of the probers' queries; it has no step of its own and no physics body, so it loads
// drawing and collision lookups only.
class bench_tile : public eng::Instance {
public:
    void on_create() override { set_sprite("bench_tile16"); }
};

class bench_wall : public eng::Instance {
public:
    // populate() overwrites these after create() has returned, so the body cannot be built on
    // creation; make_body() has to be called once the final size is in place.
    double w = 16, h = 16;
    void make_body() {
        eng::BodyDef d;
        d.type = eng::BodyType::static_body;
        d.x = x;
        d.y = y;
        eng::ShapeDef s;
        s.width = w;
        s.height = h;
        s.friction = 0;
        d.shapes.push_back(s);
        body = game().physics().create_body(this, d);
    }
    // Nothing to draw: the walls are there for the crates to bounce off and add no picture to the
    // measured frame.
    void on_draw() override {}
};

// A small moving body. High restitution and little friction keep the crates bouncing, so the
// physics has work in every measured frame.
class bench_crate : public eng::Instance {
public:
    void on_create() override {
        set_sprite("bench_crate8");
        eng::BodyDef d;
        d.x = x;
        d.y = y;
        eng::ShapeDef s;
        s.width = 8;
        s.height = 8;
        s.restitution = 0.9;
        s.friction = 0.1;
        d.shapes.push_back(s);
        body = game().physics().create_body(this, d);
        // The start velocity comes from the game's own generator, between -4 and 4 on each axis,
        // so the crates leave their grid in different directions.
        eng::Random& r = game().random();
        body->set_velocity(r.random_range(-4, 4), r.random_range(-4, 4));
    }
};

class bench_prober : public eng::Instance {
public:
    long hits = 0;
    void on_step() override {
        const eng::KindInfo& tiles = game().registry().of<bench_tile>();
        eng::Collision& c = game().collision();
        if (c.line(x, y, x + 48, y + 24, tiles, false, this)) ++hits;
        if (c.rectangle(x - 8, y - 8, x + 8, y + 8, tiles, false, this)) ++hits;
        // Moving one pixel a step makes the queries cover new ground each frame; past the right
        // edge it starts again at 0, so it never leaves the room's width.
        x += 1;
        if (x > room_w) x = 0;
    }
};

// One frame of a single colour, with the bounding box reaching the full size, so a 16 px tile is
// hit over its whole cell.
eng::Sprite square_sprite(const std::string& name, int size) {
    eng::Sprite s;
    s.name = name;
    s.width = s.height = size;
    s.bbox_right = s.bbox_bottom = size;
    eng::Pixels p;
    p.width = p.height = size;
    p.rgba.assign(static_cast<size_t>(size) * size, 0x808080FFu);
    s.frames.push_back(std::move(p));
    return s;
}

// A map of 100 x 60 cells with an empty object layer: the room itself brings no instances, and
// populate() makes them in code.
std::string empty_room_json() {
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"tilewidth":16,)"
           R"("tileheight":16,"width":)" +
           std::to_string(room_w / 16) + R"(,"height":)" + std::to_string(room_h / 16) +
           R"(,"tilesets":[],"layers":[{"type":"objectgroup","name":"instances","objects":[]}]})";
}

class StressRoom {
public:
    StressRoom() {
        // The process id in the folder name keeps two runs at the same time from sharing, and then
        // deleting, each other's room.
        dir_ =
            std::filesystem::temp_directory_path() / ("corvex_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string room_path = (dir_ / "stress.tmj").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before start_in() needs it.
        std::ofstream(room_path) << empty_room_json();

        eng::GameHooks hooks;
        hooks.register_kinds = [](eng::Registry& r) {
            r.add<bench_tile>("bench_tile");
            r.add<bench_wall>("bench_wall");
            r.add<bench_crate>("bench_crate");
            r.add<bench_prober>("bench_prober");
        };
        hooks.room_order = {"stress"};
        game_ = std::make_unique<eng::Game>(
            std::move(hooks), eng::Game::Devices{std::make_unique<plat::NullRenderer>(),
                                                 std::make_unique<plat::HeadlessAudio>()});
        // The sprites go in before populate(), whose tiles and crates ask for them by name as they
        // are created.
        game_->sprites().add(square_sprite("bench_tile16", 16));
        game_->sprites().add(square_sprite("bench_crate8", 8));
        game_->set_rooms_dir(dir_.string());
        game_->start_in(room_path);
        // Comes last because the instances belong in the room that start_in() has just opened.
        populate();
    }
    ~StressRoom() {
        // Members are destroyed only after this body has run, so the game is ended by hand before
        // its folder goes. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    eng::Game& game() { return *game_; }

private:
    void populate() {
        eng::Game& g = *game_;
        g.physics().set_gravity(0.3);

        // Tiles fill the bottom rows and the strip beside the pit, row by row.
        int placed = 0;
        // Counts up from the floor: a full row takes 100 tiles, so 2000 of them fill rows 59 to
        // 40, with the top edge at y 640.
        for (int row = room_h / 16 - 1; row >= 0 && placed < tile_count; --row) {
            for (int col = 0; col < room_w / 16 && placed < tile_count; ++col) {
                const double tx = col * 16, ty = row * 16;
                // Keeps tiles out of the pit and its 16 px walls, the corner left of x 800 and
                // above y 576.
                if (tx < pit_right + 16 && ty < pit_bottom + 16) continue;
                g.create<bench_tile>(tx, ty);
                ++placed;
            }
        }

        // Takes the centre and the size. The size has to be set before make_body(), which reads it
        // once to build the shape.
        auto wall = [&g](double cx, double cy, double w, double h) {
            auto* b = g.create<bench_wall>(cx, cy);
            b->w = w;
            b->h = h;
            b->make_body();
        };
        const double mid_x = (pit_left + pit_right) / 2, mid_y = (pit_top + pit_bottom) / 2;
        // The centre sits half a thickness outside the pit, so the inner face lies on its edge:
        // 560 + 8 is 568, and a 16 px wall there starts at 560. The extra 32 px of width close the
        // corners.
        wall(mid_x, pit_bottom + 8, pit_right - pit_left + 32, 16);
        wall(mid_x, pit_top - 8, pit_right - pit_left + 32, 16);
        wall(pit_left - 8, mid_y, 16, pit_bottom - pit_top);
        wall(pit_right + 8, mid_y, 16, pit_bottom - pit_top);

        // Rows of 25 at 28 px spacing: 300 crates make 12 rows, with x from 40 to 712 and y from
        // 40 to 348. All start apart from each other and inside the walls.
        for (int i = 0; i < crate_count; ++i) {
            const int per_row = 25;
            g.create<bench_crate>(pit_left + 24 + (i % per_row) * 28,
                                  pit_top + 24 + (i / per_row) * 28);
        }
        // The multipliers share no factor with 1600 or 360, so no two of the 300 probers get the
        // same x or the same y. Prober 31 starts at x 43, y 667.
        for (int i = 0; i < prober_count; ++i)
            g.create<bench_prober>((i * 53) % room_w, pit_bottom + 40 + (i * 37) % 360);
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Game> game_;
};

void BM_StressRoomFrame(benchmark::State& state) {
    StressRoom room;
    for (int i = 0; i < 60; ++i) room.game().frame();  // let the crates spread out first
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        room.game().frame();
        spent += std::chrono::steady_clock::now() - t0;
    }
    const double us = std::chrono::duration<double, std::micro>(spent).count();
    state.counters["us_per_frame"] = us / static_cast<double>(state.iterations());
    // populate() makes 2604 instances: 2000 tiles, 4 walls, 300 crates and 300 probers. Of these,
    // the 304 walls and crates have bodies.
    state.counters["instances"] = static_cast<double>(room.game().ordered().size());
    state.counters["bodies"] = static_cast<double>(room.game().physics().body_count());
    // Sanity figures: the queries find tiles and the crates are still in motion.
    long hits = 0;
    for (auto* p : room.game().all<bench_prober>()) hits += p->hits;
    // hits also holds the warm-up frames, so it is divided by the game's whole frame count and not
    // by the timed iterations.
    state.counters["hits_per_frame"] =
        static_cast<double>(hits) / static_cast<double>(room.game().frame_count());
    double speed = 0;
    for (auto* c : room.game().all<bench_crate>())
        speed += std::abs(c->body->vx()) + std::abs(c->body->vy());
    // The mean of |vx| + |vy| per crate; a value near 0 would mean they had come to rest and the
    // physics load was gone.
    state.counters["crate_speed"] = speed / crate_count;
}
BENCHMARK(BM_StressRoomFrame)->Unit(benchmark::kMicrosecond);

// The physics step alone, for telling its share of the frame apart.
void BM_PhysicsStep(benchmark::State& state) {
    eng::PhysicsWorld w;
    w.set_gravity(0.3);
    auto wall = [&w](double cx, double cy, double width, double height) {
        eng::BodyDef d;
        d.type = eng::BodyType::static_body;
        d.x = cx;
        d.y = cy;
        eng::ShapeDef s;
        s.width = width;
        s.height = height;
        d.shapes.push_back(s);
        w.create_body(nullptr, d);
    };
    // The same pit as in StressRoom, written out as numbers: inner faces at 16 and 784 across, 16
    // and 560 down.
    wall(400, 568, 800, 16);
    wall(400, 8, 800, 16);
    wall(8, 288, 16, 560);
    wall(792, 288, 16, 560);
    for (int i = 0; i < crate_count; ++i) {
        eng::BodyDef d;
        d.x = 40 + (i % 25) * 28;
        d.y = 40 + (i / 25) * 28;
        eng::ShapeDef s;
        s.width = s.height = 8;
        s.restitution = 0.9;
        d.shapes.push_back(s);
        // The velocities come from the index, not a generator, so each run starts alike: -4 to 4
        // across and -3 to 3 down. Crate 10 gets -3 and 0.
        w.create_body(nullptr, d)->set_velocity((i % 9) - 4.0, (i % 7) - 3.0);
    }
    for (int i = 0; i < 60; ++i) w.step();
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.step();
        spent += std::chrono::steady_clock::now() - t0;
    }
    state.counters["us_per_frame"] = std::chrono::duration<double, std::micro>(spent).count() /
                                     static_cast<double>(state.iterations());
    // Uses the final state of the world, so the optimizer cannot treat the steps as having no
    // result.
    benchmark::DoNotOptimize(w.state_hash());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main() for the registered benchmarks. level_bench.cpp has a main() of its own, so the
// two cannot be linked into one program.
BENCHMARK_MAIN();
