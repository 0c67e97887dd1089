// The screen mover of a room two screens tall: the camera follows the soldier from one
// screen to the other in 16-pixel steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/player/char_.h"
#include "support/ascii_room.h"
#include "support/test_game.h"

namespace {

/** The real game in a room, on a display of that size (the view: 288 x 288 * h / w, at least 160).
 */
class Room {
public:
    Room(const std::string& room, int display_w, int display_h)
        : tg_(test::TestGame::Real{eng::System::windows, display_w, display_h, "", {}}) {
        tg_.load_room(room);
    }
    eng::Game& game() { return tg_.game(); }
    char_& soldier() {
        char_* p = tg_->first<char_>();
        if (!p) throw std::runtime_error("no soldier in the room");
        return *p;
    }
    double camera() { return tg_->view().y; }
    void key(eng::InputEvent::Type t, int code) { tg_->input().queue(eng::InputEvent{t, code}); }
    void hold(int code) { key(eng::InputEvent::Type::key_down, code); }
    void release(int code) { key(eng::InputEvent::Type::key_up, code); }

    /**
     * One frame. The camera heads 16 pixels a frame for the screen he was on when the
     * frame began, and stops on it; without switching it stays where it started.
     */
    void step() {
        const double was = camera(), y = soldier().y;
        tg_.step();
        // the first frame puts the camera at its start
        if (++frames == 1) return;
        const double aim = !switching ? was : y < line ? upper : lower;
        const double expected = was < aim ? std::min(was + 16, aim) : std::max(was - 16, aim);
        EXPECT_EQ(camera(), expected) << "from " << was << " with him at y " << y;
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    /** Steps until done holds, at most max frames; the frames it took. */
    template <class F>
    int step_until(F done, int max, const char* what) {
        for (int i = 0; i < max; ++i) {
            if (done()) return i;
            step();
        }
        ADD_FAILURE() << "never " << what;
        return max;
    }
    void arrive() {
        step_until([] { return global.c_controll == 1; }, 300, "got control");
    }

    bool switching = true;          // whether the camera must follow him between the screens
    double line = 160;              // the marker's y: the lower screen's top
    double upper = 0, lower = 160;  // the camera on the screen above and on the lower one

private:
    int frames = 0;
    test::TestGame tg_;
};

TEST(ScreenMove, CameraFollowsHimUpTheStairsToTheScreenAboveAndBackDown) {
    struct Case {
        const char* name;
        int display_w, display_h;
        double bottom;  // room height minus view height: where the camera starts
    };
    // The room is 320 high, the marker at 160: a taller view shows more of the screen above
    // from the lower one, and the room's top from the upper one.
    const Case cases[] = {
        {"a view 160 high: the lower screen starts at the line", 1800, 1000, 160},
        {"a view 162 high", 1920, 1080, 158},
        {"a view 216 high", 1440, 1080, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room r(std::string(CORVEX_FIXTURE_DIR) + "/rooms/two_screens.tmj", c.display_w,
               c.display_h);
        r.lower = c.bottom;
        EXPECT_EQ(global.screan_move_take_over, 1);
        EXPECT_EQ(global.screan_move_take_over_offset, c.bottom);

        // On the lower screen, the camera stands at the bottom from the first frame.
        r.step();
        EXPECT_EQ(r.camera(), c.bottom);
        r.arrive();
        EXPECT_EQ(r.camera(), c.bottom);

        // Up the stairs onto the top step, on the screen above.
        r.hold(eng::key::d);
        r.hold(eng::key::k);
        r.step_until([&] { return r.soldier().x >= 264; }, 900, "reached the top step");
        r.release(eng::key::d);
        r.release(eng::key::k);
        r.step(60);
        EXPECT_NEAR(r.soldier().y, 7 * 16, 0.5);
        EXPECT_EQ(r.camera(), 0);
        EXPECT_EQ(global.screan_move_take_over_offset, 0);

        // Down the stairs to the floor: the camera goes back to the lower screen.
        r.hold(eng::key::a);
        r.step_until([&] { return r.soldier().y >= r.line; }, 600, "went below the line");
        r.step_until([&] { return r.soldier().x < 80; }, 600, "walked back to the start");
        r.release(eng::key::a);
        r.step(30);
        EXPECT_NEAR(r.soldier().y, 19 * 16, 0.5);
        EXPECT_EQ(r.camera(), c.bottom);
        EXPECT_EQ(global.screan_move_take_over_offset, c.bottom);
    }
}

TEST(ScreenMove, CameraStartsAtTheBottomWhereverTheMarkerIsPlaced) {
    // 'M' the marker on the line, 160 above the floor's bottom; 'P' the soldier; objects are
    // placed in reading order.
    std::map<char, test::Marker> markers = test::soldier_marker();
    markers['M'] = {"obj_screan_move", 0, 0};
    struct Case {
        const char* name;
        int rows;  // the room's height in tiles
        int marker_col, soldier_row, soldier_col;
        int display_w, display_h;
        double upper, lower;  // the camera on each screen
        bool above;           // he settles on the screen above
    };
    const Case cases[] = {
        {"marker placed before him, he on the lower screen", 20, 0, 18, 4, 1800, 1000, 0, 160,
         false},
        {"marker placed after him, he on the lower screen", 20, 17, 10, 4, 1800, 1000, 0, 160,
         false},
        {"he on a ledge of the screen above", 20, 17, 5, 4, 1800, 1000, 0, 160, true},
        // the screen above is 158 above the lower one: the camera stops on it, not past it
        {"a taller room, a view 162 high, he above", 21, 17, 5, 4, 1920, 1080, 16, 174, true},
        {"a taller room, a view 216 high, he below", 21, 17, 12, 4, 1440, 1080, 16, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> room(c.rows, "..................");
        room.back() = "##################";
        const int line_row = c.rows - 10;
        room[line_row][c.marker_col] = 'M';
        room[c.soldier_row][c.soldier_col] = 'P';
        if (c.soldier_row < line_row) room[c.soldier_row + 1] = "######............";
        // a stale offset from some other room must not matter
        global.screan_move_take_over_offset = 48;
        Room r(test::ascii_room(room, markers), c.display_w, c.display_h);
        r.line = line_row * 16;
        r.upper = c.upper;
        r.lower = c.lower;
        EXPECT_EQ(global.screan_move_take_over, 1);
        r.step();
        EXPECT_EQ(r.camera(), c.lower);
        r.arrive();
        r.step(30);
        EXPECT_EQ(r.camera(), c.above ? c.upper : c.lower);
    }
}

}  // namespace
