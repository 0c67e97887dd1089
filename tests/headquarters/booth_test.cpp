// The character booth, played through the real soldier: he stands at the booth,
// talks, the door shuts him in, he picks or unlocks a look and steps out in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/globals.h"
#include "game/headquarters/booth/menu_char_swich.h"
#include "game/player/char_.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"
#include "support/test_game.h"

namespace {

// Row 8 of the tiles begins at 8 * 16 = 128 pixels, the top of the ground, so this has to move
// with the row test in booth_room.
constexpr int floor_y = 128;
constexpr int booth_x = 100;
// Serves both as the limit for the booth's `a` and as a frame count: 2 * door frames cover the
// door's way up behind the soldier and down in front of him.
constexpr int door = menu_char_swich::door_travel;
// "-----...Character Select...-----" has 73 characters: typed after 74 open frames
constexpr int typed = 80;

/** A strip of ground with the soldier a few pixels off the booth's middle. */
std::string booth_room(int soldier_x) {
    // The size is written out again in the JSON below, so a change here has to be made there too.
    const int w = 20, h = 10;
    std::string tiles;
    // Tiles run row by row with no comma before the first; rows 0 to 7 become 0, and rows 8 and 9
    // become 1, the ground.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            tiles += std::string(tiles.empty() ? "" : ",") + (row >= 8 ? "1" : "0");
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"width":20,"height":10,)"
           R"("tilewidth":16,"tileheight":16,"tilesets":[{"firstgid":1,"name":"spr_block",)"
           R"("tilecount":240,"tilewidth":16,"tileheight":16}],"layers":[{"id":1,"name":"ground",)"
           R"("type":"tilelayer","width":20,"height":10,"data":[)" +
           tiles +
           R"(],"properties":[{"name":"instances","type":"string","value":"block"}]},)"
           R"({"id":2,"name":"instances","type":"objectgroup","objects":[)"
           R"({"id":1,"type":"char","x":)" +
           std::to_string(soldier_x) + R"(,"y":)" + std::to_string(floor_y) +
           R"(},{"id":2,"type":"menu_char_swich","x":)" + std::to_string(booth_x) + R"(,"y":)" +
           std::to_string(floor_y) + "}]}]}";
}

// One game with a soldier beside a booth, driven by queued keys and counted frames. Looking at the
// screen through gui, shows or draws also runs a frame and tap runs two, so adding or moving such
// a call shifts the timing of the checks after it.
class Booth {
public:
    // The tests need a soldier who is under control, so this steps until c_controll is 1. It gives
    // up after 300 frames without failing, which leaves the failure to the test's own checks.
    explicit Booth(int soldier_x = booth_x - 6) : tg(test::TestGame::Real{}) {
        tg.load_room(booth_room(soldier_x));
        for (int k = 0; k < 300 && global.c_controll != 1; ++k) tg.step();
    }
    // Two booths give null just as none does, so a result also proves that a replaced booth has
    // left the room. Ask again after a closing instead of keeping the old pointer.
    menu_char_swich* booth() {
        auto all = tg->all<menu_char_swich>();
        return all.size() == 1 ? all.front() : nullptr;
    }
    char_* player() { return tg->first<char_>(); }
    void key(int code, bool down) {
        eng::InputEvent e{down ? eng::InputEvent::Type::key_down : eng::InputEvent::Type::key_up};
        e.code = code;
        tg->input().queue(e);
    }
    // Press and release go into separate frames, so a tap costs two.
    void tap(int code) {
        key(code, true);
        tg.step();
        key(code, false);
        tg.step();
    }
    /** Talks to the booth and waits for the door and the message. */
    void enter() {
        // The tap starts the talk, then come the door's two ways and 80 frames for the typing.
        tap(global.Jkey);
        tg.step(2 * door + typed);
    }
    /** Moves the cursor to a row (from row 0) and confirms it. */
    void confirm_row(int row) {
        // Walks back to row 0 afterwards so that the next call can count from there. For row 2
        // that is five taps, or ten frames. The steps back are sent even if the confirm closed the
        // booth.
        for (int k = 0; k < row; ++k) tap(global.Dkey);
        tap(global.Jkey);
        for (int k = 0; k < row; ++k) tap(global.Akey);
    }
    // Both globals have to be written together, as coins_match compares the pair.
    void set_coins(double coins) {
        global.coina = coins;
        global.coinb = coins * game::coin_twin_fraction;
    }
    // The count runs from the start of the game, so a test that wants one action's sounds takes
    // the difference of two counts.
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : tg->audio().calls())
            if (c.name == name && c.priority == 50 && !c.loop) ++n;
        return n;
    }
    /** The next frame's draw calls on the GUI layer. */
    std::vector<plat::NullRenderer::Call> gui() {
        // Earlier calls are dropped first, so the result holds one frame's drawing and nothing
        // older.
        tg.renderer().clear_calls();
        tg.step();
        std::vector<plat::NullRenderer::Call> out;
        for (const auto& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui) out.push_back(c);
        return out;
    }
    /** Whether the next frame draws that text on the GUI layer. */
    bool shows(const std::string& text) { return draws("text:" + text); }
    // The whole string has to match, leading and trailing blanks included.
    bool draws(const std::string& what) {
        for (const auto& c : gui())
            if (c.what == what) return true;
        return false;
    }

    test::TestGame tg;
};

TEST(CharacterBooth, TheDoorShutsTheSoldierInBeforeThePanelOpens) {
    Booth s;
    menu_char_swich* booth = s.booth();
    ASSERT_NE(booth, nullptr);
    const int behind = booth->depth;
    // Written out instead of tap, because the checks below look at the state after exactly one
    // frame.
    s.key(global.Jkey, true);
    s.tg.step();
    s.key(global.Jkey, false);
    EXPECT_EQ(booth->active, 1);
    EXPECT_EQ(global.c_controll, 0);
    s.tg.step();
    EXPECT_DOUBLE_EQ(s.player()->x, booth->body->x()) << "he is put in the booth's middle";
    // With the two frames above this makes door - 1 since the press, one short of the full way, so
    // `a` is still below the limit and the depth has not changed.
    s.tg.step(door - 3);
    EXPECT_LT(booth->a, door);
    EXPECT_EQ(booth->depth, behind) << "the door rises behind him";
    s.tap(global.Kkey);  // the back key does nothing while the door moves
    EXPECT_EQ(booth->open2, 0);
    // The tap brought the count to door + 1, past the turning point. A lower depth is drawn in
    // front.
    EXPECT_EQ(booth->depth, s.player()->depth - 1) << "and comes down in front of him";
    EXPECT_EQ(booth->open, 0);
    EXPECT_FALSE(s.shows("> Previous"));
    s.tg.step(door);
    EXPECT_EQ(booth->open, 1);
    // The row labels are looked for once the message has had time to finish. The middle one
    // carries its \">\" while the cursor is on row 0, so that mark does not tell where the cursor
    // is.
    s.tg.step(typed);
    EXPECT_TRUE(s.shows("> Previous"));
    EXPECT_TRUE(s.shows(" Next"));
    EXPECT_TRUE(s.shows("> Select"));
}

TEST(CharacterBooth, TheBackKeyWhileTypingLiftsTheDoorAndAFreshBoothTakesItsPlace) {
    Booth s;
    menu_char_swich* booth = s.booth();
    s.tap(global.Jkey);
    s.tg.step(2 * door + 5);
    ASSERT_EQ(booth->open, 1);
    ASSERT_LT(booth->i, 73) << "still typing";
    s.tap(global.Kkey);
    EXPECT_EQ(booth->active, 0);
    EXPECT_EQ(booth->open2, 1);
    EXPECT_FALSE(s.shows("Press (B) to exit"));
    s.tg.step(2 * door);
    // From here `booth` is used for comparison only and must not be followed, since the room's one
    // booth is now another object.
    menu_char_swich* fresh = s.booth();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, booth);
    EXPECT_EQ(fresh->active, 0);
    EXPECT_EQ(fresh->open, 0);
    EXPECT_EQ(fresh->depth, menu_char_swich::booth_depth);
    s.tg.step(16);
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_EQ(global.c_draw_gui, 1);
}

TEST(CharacterBooth, TheCarouselShowsSevenLooksAroundTheShownOne) {
    struct Case {
        int char_num;
        std::vector<int> looks;
    };
    // The shown look is the fourth of seven, with three on either side, and the numbers wrap
    // within 1 to 12. For look 2 the first is 2 - 3 = -1, which comes round to 11.
    const Case cases[] = {
        {2, {11, 12, 1, 2, 3, 4, 5}},
        {1, {10, 11, 12, 1, 2, 3, 4}},
        {12, {9, 10, 11, 12, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.char_num);
        Booth s;
        // Has to be set before enter, because the booth takes its first look from it on opening.
        global.char_num = c.char_num;
        s.enter();
        EXPECT_EQ(s.booth()->char_select, c.char_num) << "it opens on the current look";
        std::vector<int> drawn;
        for (const auto& call : s.gui()) {
            if (!call.what.starts_with("sprite:char_shop")) continue;
            EXPECT_EQ(call.y, 170);
            // The places are 96 pixels apart from 144, so the shown look, at index 3, stands at
            // 432. `drawn` still has the size before this sprite is added.
            EXPECT_EQ(call.x, 144 + 96 * static_cast<double>(drawn.size()));
            // \"sprite:char_shop\" has 16 characters, so the look's number starts right after it,
            // and stoi stops at the first character that is no digit.
            drawn.push_back(std::stoi(call.what.substr(16)));
        }
        EXPECT_EQ(drawn, c.looks);
    }
}

TEST(CharacterBooth, PreviousAndNextWrapRoundTheTwelveLooks) {
    struct Case {
        int from;
        int row;  // 0 Previous, 2 Next
        int to;
    };
    for (const Case& c : {Case{1, 0, 12}, Case{12, 2, 1}, Case{5, 0, 4}, Case{5, 2, 6}}) {
        SCOPED_TRACE(std::to_string(c.from) + " row " + std::to_string(c.row));
        Booth s;
        global.char_num = c.from;
        s.enter();
        s.confirm_row(c.row);
        EXPECT_EQ(s.booth()->char_select, c.to);
        EXPECT_EQ(global.char_num, c.from) << "browsing selects nothing";
        EXPECT_EQ(s.booth()->open, 1);
    }
}

TEST(CharacterBooth, UnlockingPaysFiveHundredAndKeepsTheBoothOpen) {
    struct Case {
        double coins;
        bool unlocks;
    };
    // 500 is exactly the price, 499 one coin short, and 1200 leaves 700.
    for (const Case& c : {Case{500, true}, Case{499, false}, Case{1200, true}}) {
        SCOPED_TRACE(c.coins);
        Booth s;
        s.set_coins(c.coins);
        s.enter();
        s.confirm_row(2);  // look 2, which is for sale
        ASSERT_EQ(s.booth()->char_select, 2);
        EXPECT_TRUE(s.shows("> Unlock (500 Gold)"));
        s.tap(global.Dkey);
        // Counted after the browsing, whose clicks would otherwise be mixed with those of the
        // purchase.
        const int clicks = s.sounds("s_char_menu_click");
        const int errors = s.sounds("s_char_menu_click_error");
        s.tap(global.Jkey);
        game::SaveStore& store = game::save_store();
        if (c.unlocks) {
            EXPECT_EQ(global.coina, c.coins - 500);
            EXPECT_TRUE(game::coins_match());
            EXPECT_EQ(store.get_int(game::save_key::C2), game::look_owned);
            // The default of -1 makes a missing entry fail instead of passing as a balance of 0,
            // which is the right result for the 500 case.
            EXPECT_EQ(store.get("coina", -1), c.coins - 500);
            EXPECT_EQ(s.sounds("s_char_menu_click") - clicks, 2) << "the confirm and a second";
            EXPECT_TRUE(s.shows("> Select"));
        } else {
            EXPECT_EQ(global.coina, c.coins);
            EXPECT_FALSE(store.has(game::save_key::C2));
            EXPECT_EQ(s.sounds("s_char_menu_click_error") - errors, 1);
            EXPECT_TRUE(s.shows("> Unlock (500 Gold)"));
        }
        EXPECT_EQ(global.char_num, 1) << "unlocking does not select";
        EXPECT_EQ(s.booth()->open2, 0);
        EXPECT_EQ(s.booth()->active, 1);
        if (!c.unlocks) continue;
        s.tap(global.Jkey);  // a further confirm selects it, free
        EXPECT_EQ(global.char_num, 2);
        EXPECT_EQ(global.coina, c.coins - 500);
        EXPECT_EQ(s.booth()->open2, 1);
    }
}

TEST(CharacterBooth, OwnershipFollowsTheLookKeys) {
    // Look 2 has no key set here and look 3 holds the wrong value, so both count as locked; look 4
    // is owned through its key. Look 1 and looks 5 to 12 need no key from this test.
    Booth s;
    game::SaveStore& store = game::save_store();
    store.set(game::save_key::C3, 1);  // a key that holds something else than 99
    store.set(game::save_key::C4, game::look_owned);
    const bool owned[] = {true, false, false, true, true, true, true, true, true, true, true, true};
    for (int look = 1; look <= 12; ++look)
        EXPECT_EQ(menu_char_swich::owned(look), owned[look - 1]) << "look " << look;
}

TEST(CharacterBooth, SelectingALookReskinsTheSoldierAndSavesIt) {
    Booth s;
    s.enter();
    for (int k = 0; k < 6; ++k) s.confirm_row(2);  // on to look 7
    ASSERT_EQ(s.booth()->char_select, 7);
    s.confirm_row(1);
    EXPECT_EQ(global.char_num, 7);
    EXPECT_EQ(game::save_store().get_int(game::save_key::char_num), 7);
    char_* p = s.player();
    // The sprite arrays are indexed by the look number itself, without subtracting 1, whereas the
    // HUD icon further down uses frame 6 for look 7.
    EXPECT_EQ(p->C_sprite_run, global.char_run_aray[7]);
    EXPECT_EQ(p->C_sprite_gethit, global.char_gethit_aray[7]);
    EXPECT_EQ(p->C_sprite_decoi, global.char_decoi_array[7]);
    ASSERT_NE(p->sprite, nullptr);
    EXPECT_EQ(p->sprite->name, "c7run");
    EXPECT_EQ(s.booth()->open2, 1) << "a selection closes the booth";
    // Covers the door's two ways and leaves 20 frames for control to come back.
    s.tg.step(2 * door + 20);
    ASSERT_EQ(global.c_controll, 1);
    EXPECT_TRUE(s.draws("sprite:spr_char_icon:6")) << "the HUD shows look 7";
    // he walks out in the new look
    s.key(global.Dkey, true);
    s.tg.step(30);
    s.key(global.Dkey, false);
    EXPECT_EQ(p->sprite->name, "c7run");
    EXPECT_GT(p->x, booth_x + 10);
}

}  // namespace

namespace {

TEST(CharacterBooth, StandsInTheHeadquartersWithinTheSoldiersReach) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room("room0");
    char_* p = tg->first<char_>();
    menu_char_swich* booth = tg->first<menu_char_swich>();
    ASSERT_TRUE(p && booth);
    tg.step(120);
    ASSERT_EQ(global.c_controll, 1);
    // Does the same as Booth::key, which is out of reach because Booth loads its own small room.
    auto key = [&](int code, bool down) {
        eng::InputEvent e{down ? eng::InputEvent::Type::key_down : eng::InputEvent::Type::key_up};
        e.code = code;
        tg->input().queue(e);
    };
    key(global.Dkey, true);
    // Walks right until he is within 4 pixels of the booth; the limit of 1000 frames keeps a
    // blocked path from hanging the test.
    for (int k = 0; k < 1000 && p->x < booth->x - 4; ++k) tg.step();
    key(global.Dkey, false);
    key(global.Jkey, true);
    tg.step(2);
    key(global.Jkey, false);
    EXPECT_EQ(booth->active, 1) << "the soldier reached the booth at x " << p->x;
    tg.step(2 * door + 2);
    EXPECT_EQ(booth->open, 1);
}

}  // namespace
