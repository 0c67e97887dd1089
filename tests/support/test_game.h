#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game.h"
#include "platform/null_renderer.h"

namespace test {

/**
 * A headless game for engine tests: a NullRenderer that logs draw calls, the
 * headless audio device, the kinds a test registers, and rooms from fixture
 * files or inline Tiled JSON.
 */
class TestGame {
public:
    /**
     * register_kinds adds the test's own kinds; with_assets loads the built sprites and sounds.
     * The data folder is a fresh temporary one (data_dir()).
     */
    explicit TestGame(std::function<void(eng::Registry&)> register_kinds = {},
                      bool with_assets = false);
    /**
     * The real game: its kinds, room order, rooms, assets and settings, with a
     * fresh data folder of its own (kept in data_dir()).
     */
    struct Real {
        eng::System system = eng::System::windows;
        int display_w = 1920, display_h = 1080;
        std::string data_dir;  // empty: a new temporary folder
        /** Adds the test's own kinds after the game's. */
        std::function<void(eng::Registry&)> extra_kinds;
        /** false: no renderer at all, as a run that draws nothing (renderer() is then unusable). */
        bool draws = true;
    };
    explicit TestGame(const Real& real);
    const std::string& data_dir() const { return data_dir_; }
    /** Enters the start room as a normal start does. */
    void start() { game_->start(); }
    ~TestGame();

    eng::Game& game() { return *game_; }
    eng::Game* operator->() { return game_.get(); }
    plat::NullRenderer& renderer() { return *renderer_; }

    /** Enters a room from tests/fixtures/rooms/NAME.tmj, or from inline JSON when text starts with
     * '{'. */
    void load_room(const std::string& name_or_json);
    /** A room of w x h pixels with nothing in it. */
    void empty_room(int w = 640, int h = 320);
    void step(int frames = 1);
    /** Steps until the instance is gone, at most max_frames; true when it went. */
    bool step_until_gone(eng::Handle h, int max_frames);
    /** Steps until the soldier has control after his arrival; throws when he never gets it. */
    void arrive();

private:
    std::unique_ptr<eng::Game> game_;
    plat::NullRenderer* renderer_ = nullptr;
    std::string temp_dir_;
    std::string data_dir_;
};

/** Minimal Tiled JSON for a room of w x h pixels holding the given objects (kind, x, y). */
std::string tiny_room_json(int w, int h, const std::string& objects_json = "[]");

/** Moves inst's origin (and body, stopped) to (x, y), where the collision tests see it at once. */
void put_at(eng::Instance& inst, double x, double y);

}  // namespace test
