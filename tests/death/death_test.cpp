// Death: the photo, the body and its hop, the revive offer and the level-failed menu.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/outside/adverts.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/player/death/ads_reward.h"
#include "game/player/death/char_die.h"
#include "game/player/death/death_photo.h"
#include "game/startup/save_store.h"
#include "platform/sdl_renderer.h"
#include "player/player_room.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

// Plays the real game up to a death and follows it through, counting steps exactly. Fallen loads a
// level, waits for the soldier to come under control and kills him; from there a photo is taken,
// the body goes dark, a revive offer may open, and the level-failed menu takes over. Tests steer
// by queued key codes and injected advert callbacks, which act on the next step. Results are read
// from the instances, the shared global values, the save store, and the recorded draw and service
// calls.
constexpr int key_yes = ads_reward::code_yes, key_no = ads_reward::code_no;
// the share card's touch code, and the failed menu's slots
constexpr int key_share = eng::key::left_system;
constexpr int key_retry = eng::key::numpad0, key_sfx = eng::key::numpad1,
              key_music = eng::key::numpad2, key_exit = eng::key::numpad3;

// Built once and shared by all the tests that load it. P marks where the soldier starts, standing
// on solid rows.
const std::string& level() {
    static const std::string room = player_test::ascii_room({
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "........P...........",
        "####################",
        "####################",
        "####################",
    });
    return room;
}

// Looks at the folder itself, not at folders below it. A count of 1 after two photos shows that
// the second overwrote the first.
int png_files(const std::string& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") ++n;
    return n;
}

/** A level whose soldier has arrived, with the rooms the menu leads to. */
class Fallen {
public:
    // Loads the level from its text, then points the game at a folder holding tiny cover and
    // upgrade rooms, so that the menu's exits have somewhere to go.
    explicit Fallen(eng::System sys = eng::System::windows, const std::string& data_dir = "")
        : tg(test::TestGame::Real{sys, 1920, 1080, data_dir, {}}) {
        tg.load_room(level());
        for (const char* name : {"cover", "upgrade"})
            test::spit(rooms / (std::string(name) + ".tmj"), test::tiny_room_json(288, 160));
        tg->set_rooms_dir(rooms.str());
        level_name = tg->room_name();
        for (int i = 0; i < 300 && global.c_controll == 0; ++i) tg.step();
        // Throws because a gtest ASSERT cannot be used in a constructor; the test then fails here
        // and not at a later, less clear check.
        if (global.c_controll == 0) throw std::runtime_error("the soldier never arrived");
    }
    eng::Game& g() { return tg.game(); }
    // Needs a living instance in the room, as the pointer is followed unchecked. body() and
    // offer() return null when there is none, and tests rely on that.
    char_& soldier() { return *tg->first<char_>(); }
    char_die* body() { return tg->first<char_die>(); }
    ads_reward* offer() { return tg->first<ads_reward>(); }
    void step(int n = 1) { tg.step(n); }
    /** His last heart goes; the death check of his next step kills him. */
    void kill() {
        // This costs one step, in which the body appears. Step counts in the tests start after it.
        soldier().hp = 0;
        step();
        if (!body()) throw std::runtime_error("no death body");
    }
    void down(int code) { tg->input().queue({eng::InputEvent::Type::key_down, code}); }
    void up(int code) { tg->input().queue({eng::InputEvent::Type::key_up, code}); }
    // Takes two steps, one that sees the press and one that sees the release.
    void tap(int code) {
        down(code);
        step();
        up(code);
        step();
    }
    // Compares the whole text of a recorded call, so "text:Yes (9)" does not match another count.
    bool drew(const std::string& what) {
        for (const auto& c : tg.renderer().calls())
            if (c.what == what) return true;
        return false;
    }
    // Counts calls to a service by their first argument. Calls without arguments are passed over
    // before that argument is read.
    int calls(const std::string& service, const std::string& first) {
        int n = 0;
        for (const auto& c : g().service_calls())
            if (c.service == service && !c.args.empty() && c.args[0] == first) ++n;
        return n;
    }
    /** Dies and waits for the level-failed menu (no offer on Windows). */
    void fail() {
        // May follow an earlier kill(): the body already there satisfies its check, and the wait
        // simply goes on.
        kill();
        // The menu takes 100 steps without an offer, so 1000 is a generous limit that still ends a
        // hung test. The body is looked up anew each time, since it may be gone.
        for (int i = 0; i < 1000 && !(body() && body()->active == 1); ++i) step();
        if (!body() || body()->active != 1) throw std::runtime_error("no level-failed menu");
    }

    // Declared before the game, so it is made first and removed last: the room files outlast the
    // game that reads them.
    test::TempFolder rooms;
    test::TestGame tg;
    std::string level_name;
};

// ---- the photo

struct CropCase {
    const char* what;
    // The camera's corner and the soldier's place, both in room pixels; xw and yw below are the
    // crop corner expected in the enlarged picture.
    double view_x, view_y, x, y;
    int xw, yw;
};

// The picture is three times the view, and the crop is 384 square. The expected corners fit (x -
// view_x) * 3 - 240 and (y - view_y) * 3 - 350, held within the limits. The middle case gives 450
// - 240 = 210 and 360 - 350 = 10; the bottom edge gives 477 - 350 = 127, cut to 96. Moving camera
// and soldier together by 100, 50 leaves the corner unchanged.
TEST(DeathPhoto, CropStandsAroundTheSoldierAndStaysInsideThePicture) {
    // View 288 x 160: the screen picture is 864 x 480, a crop corner at most (480, 96).
    const CropCase cases[] = {
        {"middle", 0, 0, 150, 120, 210, 10},      {"left edge", 0, 0, 10, 120, 0, 10},
        {"right edge", 0, 0, 287, 120, 480, 10},  {"top edge", 0, 0, 150, 20, 210, 0},
        {"bottom edge", 0, 0, 150, 159, 210, 96}, {"camera moved", 100, 50, 250, 170, 210, 10},
    };
    for (const CropCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame tg(test::TestGame::Real{});
        tg.empty_room(640, 320);
        tg->view().width = 288;
        tg->view().height = 160;
        tg->view().x = c.view_x;
        tg->view().y = c.view_y;
        auto* pic = static_cast<char_take_picture*>(tg->create("char_take_picture", c.x, c.y));
        // The photo is finished on the fifth step, so four steps must still show none.
        tg.step(4);
        EXPECT_EQ(game::death_photo(tg.game()), nullptr);
        tg.step();
        EXPECT_EQ(pic->xw, c.xw);
        EXPECT_EQ(pic->yw, c.yw);
        // The screen copy is given up once the crop has been made from it.
        EXPECT_EQ(pic->sur, 0);
        bool marked = false;
        for (const auto& call : tg.renderer().calls())
            marked = marked ||
                     (call.what == "sprite:sprite351:0" && call.x == c.xw && call.y == c.yw + 16);
        EXPECT_TRUE(marked);
        const eng::Sprite* photo = game::death_photo(tg.game());
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->width, 384);
        EXPECT_EQ(photo->height, 384);
        EXPECT_EQ(pic->part, tg.data_dir() + "/post_face.png");
        EXPECT_TRUE(test::exists(pic->part));
    }
}

TEST(DeathPhoto, ACopyLostBeforeTheCropIsMadeAgain) {
    test::TestGame tg(test::TestGame::Real{});
    tg.empty_room(640, 320);
    auto* pic = static_cast<char_take_picture*>(tg->create("char_take_picture", 150, 120));
    // Turns the alarm off and runs its handler by hand, which stops the test between taking the
    // copy and cropping it. The surfaces can then be lost at exactly that point.
    pic->alarm[0] = -1;
    pic->on_alarm(0);
    ASSERT_NE(pic->sur, 0);
    tg.renderer().lose_surfaces();
    tg.step();
    EXPECT_NE(game::death_photo(tg.game()), nullptr);
    EXPECT_TRUE(test::exists(tg.data_dir() + "/post_face.png"));
}

TEST(DeathPhoto, ASecondPhotoReplacesTheFirst) {
    test::TestGame tg(test::TestGame::Real{});
    tg.empty_room(640, 320);
    tg->create("char_take_picture", 150, 120);
    tg.step(5);
    const eng::Sprite* first = game::death_photo(tg.game());
    ASSERT_NE(first, nullptr);
    auto* second = static_cast<char_take_picture*>(tg->create("char_take_picture", 10, 20));
    tg.step(5);
    // Holders of the sprite pointer keep a valid one, because the new picture goes into the old
    // sprite. One frame and one file show that nothing piles up.
    EXPECT_EQ(game::death_photo(tg.game()), first);  // the same picture slot, refilled
    EXPECT_EQ(second->xw, 0);
    EXPECT_EQ(first->frame_count(), 1);
    EXPECT_EQ(png_files(tg.data_dir()), 1);
}

// ---- the body

TEST(DeathBody, SavesTheCoinsAtTheDeathItself) {
    test::TempFolder data;
    {
        // The inner block ends the first game before the next one opens the same data folder, so
        // the coins can only come back from what was stored.
        Fallen f(eng::System::windows, data.str());
        global.coina = 40;
        global.coinb = 5;
        const double clock = global.ads_count;
        f.kill();
        EXPECT_EQ(game::save_store().get("coina", -1), 40);
        EXPECT_EQ(game::save_store().get("coinb", -1), 5);
        // The death adds 1 to the advert clock; the tolerance covers the small amount the step
        // itself adds.
        EXPECT_NEAR(global.ads_count, clock + 1, 0.1);  // his own step adds the frame too
        // he gives up without choosing anything: the game is simply left
    }
    test::TestGame next(test::TestGame::Real{eng::System::windows, 1920, 1080, data.str(), {}});
    next.load_room(level());
    EXPECT_EQ(global.coina, 40);
}

TEST(DeathBody, HopsUpFromWhereHeStood) {
    Fallen f;
    const double y0 = f.soldier().y;
    f.kill();
    f.step(10);
    // y grows downwards, so a smaller value means he is more than 10 pixels up after ten steps.
    EXPECT_LT(f.body()->y, y0 - 10);
    EXPECT_EQ(f.body()->depth, -1000);
}

struct NoOfferCase {
    const char* what;
    eng::System sys;
    bool video_ready;
};

// A ready video is not enough on Windows or iOS, and Android needs one. In all three cases the
// screen goes dark at step 80 and the menu opens at step 100.
TEST(DeathBody, WithoutAVideoToOfferTheMenuOpensAtStepHundred) {
    const NoOfferCase cases[] = {
        {"windows", eng::System::windows, true},
        {"ios with a video", eng::System::ios, true},
        {"android without a video", eng::System::android, false},
    };
    for (const NoOfferCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fallen f(c.sys);
        f.g().adverts().set_ready(eng::AdKind::rewarded, c.video_ready);
        f.kill();
        // 79 steps show nothing and the 80th turns the screen dark; 19 more and then one reach
        // exactly 100. Splitting the last step off catches a menu that is early as well as one
        // that is late.
        f.step(79);
        EXPECT_EQ(f.body()->black_draw, 0);
        f.step();
        EXPECT_EQ(f.body()->black_draw, 1);
        EXPECT_EQ(f.offer(), nullptr);
        EXPECT_FALSE(f.drew("text:Watch Ads for anothter life?"));
        f.step(19);
        EXPECT_EQ(f.body()->active, 0);
        f.step();
        EXPECT_EQ(f.body()->active, 1);
        EXPECT_TRUE(f.drew("text:LEVEL FAILED"));
    }
}

// ---- the revive offer

TEST(ReviveOffer, CountsDownFromNineAndThenHandsOverToTheMenu) {
    // Each number lasts 50 steps, so nine of them take 450: 1 + 49 bring the 8, 399 more leave the
    // count at 1 on step 449, and the next step closes the offer. The menu follows 20 steps later,
    // the same gap as without an offer.
    Fallen f(eng::System::android);
    f.g().adverts().set_ready(eng::AdKind::rewarded, true);
    f.kill();
    f.step(80);
    ASSERT_NE(f.offer(), nullptr);
    EXPECT_EQ(f.offer()->depth, f.body()->depth - 1);
    // The offer exists after step 80, but its texts are looked for one step later, once it has
    // been drawn.
    f.step();
    EXPECT_TRUE(f.drew("text:Watch Ads for anothter life?"));
    EXPECT_TRUE(f.drew("text:Yes (9)"));
    EXPECT_TRUE(f.drew("text:No"));
    f.step(49);
    EXPECT_TRUE(f.drew("text:Yes (8)"));
    f.step(399);
    ASSERT_NE(f.offer(), nullptr);
    EXPECT_EQ(f.offer()->count, 1);
    f.step();
    EXPECT_EQ(f.offer(), nullptr);
    f.step(19);
    EXPECT_EQ(f.body()->active, 0);
    f.step();
    EXPECT_EQ(f.body()->active, 1);
}

TEST(ReviveOffer, AWatchedVideoRevivesOncePerLevelAttempt) {
    Fallen f(eng::System::android);
    f.g().adverts().set_ready(eng::AdKind::rewarded, true);
    f.kill();
    f.step(80);
    ASSERT_NE(f.offer(), nullptr);
    // A value well above zero, so that the check further down proves the revival resets the clock.
    global.ads_count = 30;

    // Callbacks for someone else change nothing.
    f.g().post_async({eng::AsyncEvent::Type::advert, 1234, 0, "rewardedvideo_watched", "", 0});
    f.g().post_async({eng::AsyncEvent::Type::download, eng::Adverts::callback_id, 0,
                      "rewardedvideo_watched", "", 0});
    f.step();
    ASSERT_NE(f.offer(), nullptr);
    ASSERT_NE(f.body(), nullptr);
    EXPECT_EQ(f.soldier().hp, 0);

    f.g().adverts().inject("rewardedvideo_watched");
    // Sent twice on purpose: the second callback must not count as another revival, so the counter
    // below stays at 1.
    f.g().adverts().inject("rewardedvideo_watched");
    f.step();
    EXPECT_EQ(f.offer(), nullptr);
    EXPECT_EQ(f.body(), nullptr);
    EXPECT_EQ(f.soldier().hp, 1);
    EXPECT_EQ(global.Admob_reward_reborn, 1);
    EXPECT_LT(global.ads_count, 0.1);
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) f.step();
    ASSERT_EQ(global.c_controll, 1);
    EXPECT_TRUE(f.soldier().visible);
    f.step(120);  // past the respawn's invulnerability

    // The second death of the attempt: no offer, the menu, and still one photo.
    f.g().adverts().set_ready(eng::AdKind::rewarded, true);
    f.kill();
    f.step(80);
    EXPECT_EQ(f.offer(), nullptr);
    f.step(20);
    EXPECT_EQ(f.body()->active, 1);
    // Each death leaves its own picture taker, yet both write the same file.
    EXPECT_EQ(f.g().all<char_take_picture>().size(), 2u);
    EXPECT_NE(game::death_photo(f.g()), nullptr);
    EXPECT_EQ(png_files(f.tg.data_dir()), 1);
}

TEST(ReviveOffer, YesAsksOncePerPressAndOnlyNoClosesAnAskedOffer) {
    Fallen f(eng::System::android);
    f.g().adverts().set_ready(eng::AdKind::rewarded, true);
    // Keeps the video running far longer than the test, so that no callback arrives except those
    // injected here.
    f.g().adverts().set_show_frames(100000);
    f.kill();
    f.step(80);
    f.down(key_yes);
    // Ten steps of holding the key make one request. Only a release and a new press make the
    // second.
    f.step(10);
    EXPECT_EQ(f.calls("advert", "show_rewarded"), 1);
    EXPECT_EQ(f.offer()->stop, 1);
    f.up(key_yes);
    f.step();
    f.tap(key_yes);
    EXPECT_EQ(f.calls("advert", "show_rewarded"), 2);

    // 500 steps exceed the 450 of the countdown. Once a video has been asked for, neither the
    // countdown nor a closed advert ends the offer.
    f.step(500);  // the countdown has run out, but a video was asked for
    f.g().adverts().inject("rewardedvideo_adclosed");
    f.step();
    ASSERT_NE(f.offer(), nullptr);

    // "No" shares its key with the upgrade button: a hold from the offer into the
    // menu does not carry him off when it ends.
    f.down(key_no);
    f.step();
    EXPECT_EQ(f.offer(), nullptr);
    f.step(20);
    ASSERT_EQ(f.body()->active, 1);
    // The key is still down from the offer when the menu opens. Its release must do nothing there;
    // only the full tap afterwards leads to the upgrade room.
    f.step(30);
    f.up(key_no);
    f.step(2);
    EXPECT_EQ(f.g().room_name(), f.level_name);
    f.tap(key_no);
    EXPECT_EQ(f.g().room_name(), "upgrade");
}

TEST(ReviveOffer, AFailedLoadAsksForANewOne) {
    Fallen f(eng::System::android);
    f.g().adverts().set_ready(eng::AdKind::rewarded, true);
    f.kill();
    f.step(80);
    // Loads may have been asked for before this point, so the test compares with a starting count
    // instead of a fixed number.
    const int loads = f.calls("advert", "load_rewarded");
    f.g().adverts().inject("rewardedvideo_loadfailed");
    f.step();
    EXPECT_EQ(f.calls("advert", "load_rewarded"), loads + 1);
    EXPECT_NE(f.offer(), nullptr);
}

// ---- the level-failed menu

struct ChoiceCase {
    const char* what;
    // Tapped in order, each with a press and a release.
    std::vector<int> keys;
    const char* room;  // nullptr: the level again
};

TEST(LevelFailedMenu, RetryExitAndUpgradeLeaveTheRoom) {
    // Retry is selected when the menu opens, which is why confirm alone restarts the level and one
    // move left wraps round to exit at the other end.
    const ChoiceCase cases[] = {
        {"retry key", {key_retry}, nullptr},
        {"confirm on retry", {eng::key::j}, nullptr},
        {"exit key", {key_exit}, "cover"},
        {"left wraps onto exit, then confirm", {eng::key::a, eng::key::j}, "cover"},
        {"upgrade button", {key_no}, "upgrade"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fallen f;
        f.fail();
        for (int k : c.keys) f.tap(k);
        if (c.room) {
            EXPECT_EQ(f.g().room_name(), c.room);
        } else {
            EXPECT_EQ(f.g().room_name(), f.level_name);
            // The room has the same name after a retry, so the missing body and the cleared
            // revival counter are what prove that it started again.
            EXPECT_EQ(f.body(), nullptr);  // a fresh attempt
            EXPECT_EQ(global.Admob_reward_reborn, 0);
        }
    }
}

TEST(LevelFailedMenu, RetryRunsTheInterstitialGate) {
    Fallen f(eng::System::android);
    f.fail();
    f.g().adverts().set_ready(eng::AdKind::interstitial, true);
    // Puts the clock past its limit, which opens the gate. Showing the advert sets the clock back,
    // and the level restarts all the same.
    global.ads_count = global.ads_count_max + 5;
    f.tap(key_retry);
    EXPECT_EQ(f.calls("advert", "show_interstitial"), 1);
    EXPECT_LT(global.ads_count, 1);
    EXPECT_EQ(f.body(), nullptr);
}

TEST(LevelFailedMenu, SwitchesAreStoredAndTheMenuStays) {
    Fallen f;
    f.fail();
    f.tap(key_sfx);
    f.tap(key_music);
    EXPECT_EQ(global.sfx, 0);
    EXPECT_EQ(global.music, 0);
    // The store is read as well as the global values: a switch has to be saved at the tap. The -1
    // default would show a missing entry.
    EXPECT_EQ(game::save_store().get("sfx", -1), 0);
    EXPECT_EQ(game::save_store().get("music", -1), 0);
    EXPECT_TRUE(f.drew("sprite:spr_sfx:1"));
    ASSERT_NE(f.body(), nullptr);
    EXPECT_EQ(f.body()->active, 1);
}

struct ShareCase {
    const char* what;
    eng::System sys;
    // Whether a photo was taken, which decides if the card is drawn; shared tells if a release on
    // it reaches the share service.
    bool photo;
    bool shared;
};

TEST(LevelFailedMenu, ShareCardSharesThePhotoOnAndroidOnly) {
    const ShareCase cases[] = {
        {"android", eng::System::android, true, true},
        {"windows", eng::System::windows, true, false},
        {"android without a photo", eng::System::android, false, false},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fallen f(c.sys);
        f.g().adverts().set_ready(eng::AdKind::rewarded, false);
        f.kill();
        // Only one step has passed since the death and a photo needs five, so removing its takers
        // now leaves the game without one.
        if (!c.photo)
            for (auto* pic : f.g().all<char_take_picture>()) pic->destroy();
        f.fail();
        EXPECT_EQ(f.drew("sprite:spr_facebook_share_button:0"), c.photo);
        // The card shows its second frame while held. The share and its analytics entry are
        // counted after the release.
        f.down(key_share);
        f.step();
        EXPECT_EQ(f.drew("sprite:spr_facebook_share_button:1"), c.photo);
        f.up(key_share);
        f.step();
        EXPECT_EQ(f.calls("share", f.tg.data_dir() + "/post_face.png"), c.shared ? 1 : 0);
        EXPECT_EQ(f.calls("analytics", "Share_App"), c.shared ? 1 : 0);
        EXPECT_EQ(f.body()->active, 1);
    }
}

}  // namespace

namespace {

// Uses the real SDL renderer without a window, because the recording one used above cannot show
// that pixels reach the file.
TEST(DeathPhotoFile, TheSavedPngHoldsTheCroppedPixels) {
    test::TempFolder dir;
    auto r = plat::SdlRenderer::create_headless(288, 160);
    eng::View view;
    r->begin_frame(view, 864, 480, eng::colors::black);
    const eng::SurfaceId sur = r->create_surface(864, 480);
    r->set_target(sur);
    r->clear_target(eng::colors::black, 1);
    // The red square starts at 100, 50 and is larger than the 4 by 4 crop taken from the same
    // corner, so the crop is red throughout. A crop from a wrong place would pick up black.
    r->draw_rect(100, 50, 109, 59, eng::Color{255, 0, 0, 255}, 1, false);
    r->reset_target();
    eng::Sprite photo;
    ASSERT_TRUE(r->sprite_from_surface(sur, 100, 50, 4, 4, photo));
    const std::string path = dir / "post_face.png";
    ASSERT_TRUE(r->save_sprite_png(photo, 0, path));
    r->end_frame();
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    // Fixes the byte order as red, green, blue, alpha, however the PNG was loaded, so px[0] is red
    // and px[3] alpha of the first pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 4);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(px[0], 255);  // red
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 255);  // opaque
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
}

}  // namespace
