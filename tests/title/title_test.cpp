// The title screen: START and its lock, the saved room, the layout for tall
// displays, the corner keys, the room buttons, the settings panel and the
// share-for-gift panels over a frozen title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/save/protected_store.h"
#include "engine/services/settings.h"
#include "game/globals.h"
#include "game/startup/fades.h"
#include "game/startup/music_table.h"
#include "game/startup/save_store.h"
#include "game/startup/title/cover_setting.h"
#include "game/startup/title/share_for_gift.h"
#include "game/startup/title/title_screen.h"
#include "support/menu_room.h"

namespace {

namespace fs = std::filesystem;
using Map = eng::ProtectedStore::Map;
using T = eng::InputEvent::Type;

// The same codes serve for queued key presses and for finding the on-screen touch keys, so a test
// can drive one action by either route.
constexpr int key_start = eng::key::numpad2, key_share = eng::key::f2, key_rate = eng::key::f7,
              key_settings = eng::key::f11;
// the settings panel's music, sound and close keys
constexpr int key_music = eng::key::digit1, key_sound = eng::key::digit2,
              key_close = eng::key::digit9;

eng::Settings settings() {
    return test::game_settings();
}
using test::read_store;
using test::write_store;

/** Whether an instance takes part in the frame (kinds with an `active` field hide the call). */
bool awake(const eng::Instance* i) {
    return i->active();
}

/** The real game entered straight into the title room. */
struct Title : test::MenuRoom {
    // The defaults give an empty store on a 1920 by 1080 Windows display, so a test names just the
    // part it varies.
    explicit Title(const Map& store = {}, eng::System sys = eng::System::windows, int dw = 1920,
                   int dh = 1080)
        : MenuRoom(store, sys, dw, dh, "cover") {}

    /** Holds a key for a frame and lets it go in the next: released in the second frame. */
    void press(int code) {
        // The step between the two events keeps them in separate frames. A press therefore costs
        // two frames, which a test that counts frames has to allow for.
        tg->input().queue(eng::InputEvent{T::key_down, code});
        tg.step();
        tg->input().queue(eng::InputEvent{T::key_up, code});
        tg.step();
    }
    // Counts over the whole log since the game began, so calls made while the title was being set
    // up are included. A test expecting one later "share" call has to tell it apart by its
    // arguments.
    int service_calls(const std::string& service) {
        int n = 0;
        for (const auto& c : tg->service_calls())
            if (c.service == service) ++n;
        return n;
    }
    /** The placed position of a kind in the room file. */
    std::pair<double, double> placed(const std::string& kind) {
        // Reads the room's own placement data rather than the live instance, so the answer stays
        // the same after the layout has moved that instance. A missing kind marks the test as
        // failed and yields 0, 0, which lets the remaining checks still run.
        for (const auto& p : tg->room().instances)
            if (p.kind == kind) return {p.x, p.y};
        ADD_FAILURE() << kind << " is not placed";
        return {0, 0};
    }
    // An ASSERT leaves just the function it stands in. If the button is missing this helper
    // returns early with the failure recorded, and the calling test carries on.
    void open_share_panel() {
        object376* button = find<object376>();
        ASSERT_TRUE(button);
        click_on(*button);
        ASSERT_EQ(live<facebook_share>(), 1);
    }
};

/** A new game begins in the tutorial room. */
constexpr int new_game_room = 52;

TEST(TitleStart, LockedForThirtyFramesThenOneFadeToTheSavedRoom) {
    struct Case {
        int release_frame;  // frames after the room began
        bool starts;
    };
    // Frames 29 and 30 sit on either side of the lock's end: a release in frame 29 is ignored, one
    // in frame 30 starts the game.
    for (Case c : {Case{2, false}, Case{29, false}, Case{30, true}, Case{45, true}}) {
        Title t;
        // The press below takes two frames, so they are taken off here. For release frame 30 this
        // steps 28, the key goes down in frame 29 and up in frame 30.
        t.tg.step(c.release_frame - 2);
        t.press(key_start);
        EXPECT_EQ(t.live<room_go_to_black>(), c.starts ? 1 : 0) << "frame " << c.release_frame;
        // START's touch key stays while the release was ignored and is gone once the fade has
        // begun.
        EXPECT_EQ(t.key_with(key_start).has_value(), !c.starts);
        if (!c.starts) continue;
        EXPECT_GT(t.find<object326>()->blink, 0);
        EXPECT_EQ(t.sounds("s_game_start"), 1);
        // START again, a room button, and START's own key after the first one: still one fade
        t.press(key_start);
        t.click_on(*t.find<object328>());
        EXPECT_EQ(t.live<room_go_to_black>(), 1);
        EXPECT_EQ(t.find<room_go_to_black>()->room_go, new_game_room);
    }
}

TEST(TitleStart, SavedRoomChoosesWherePlayResumes) {
    struct Case {
        std::optional<double> saved;
        int room_go;
    };
    // Level_02 (7) is built, Level_03 (8) and Level_25 (30) are not yet
    for (Case c :
         {Case{std::nullopt, new_game_room}, Case{52, new_game_room}, Case{5, 5}, Case{7, 7},
          Case{8, 8}, Case{30, 30}, Case{999, 52}, Case{4, 52}, Case{-3, 52}, Case{7.5, 52}}) {
        Map store;
        // With no saved value the entry is left out altogether, which is how a first launch looks.
        // The out-of-range values 999, 4 and -3 and the fractional 7.5 are stored as they are, and
        // are expected to lead to the tutorial just as the missing entry does.
        if (c.saved) store["Save_Room"] = *c.saved;
        Title t(store);
        t.tg.step(40);
        t.press(key_start);
        auto* fade = t.find<room_go_to_black>();
        ASSERT_TRUE(fade);
        // a level this build lacks starts the first level, never a fade to nowhere
        int want = c.room_go;
        // The table gives the room a complete game would choose, and this line adapts it to the
        // rooms present. A save of 8 expects room 8 once that room exists and room 5 until then,
        // so the table need not change as levels are added.
        if (!t.tg->room_exists(want)) want = 5;
        EXPECT_EQ(fade->room_go, want) << (c.saved ? *c.saved : -1);
        EXPECT_TRUE(t.tg->room_exists(fade->room_go));
    }
}

TEST(TitleStart, AFadeToAMissingRoomClearsAgainAndGivesTheButtonsBack) {
    Title t;
    t.tg.step(40);
    // from here on no room can be entered
    test::TempFolder empty;
    t.tg->set_rooms_dir(empty.path().string());
    // Runs one action that should start a fade, then follows that fade to its end. It is used for
    // START's key, its touch key and a room button, so the recovery is checked for each route.
    auto fade_back = [&](auto&& start) {
        start();
        auto* fade = t.find<room_go_to_black>();
        ASSERT_TRUE(fade);
        // The fade destroys itself when it is done, so its raw pointer can't show that it has
        // gone. The handle can: looking it up gives null from then on.
        const eng::Handle h = fade->handle();
        double darkest = 0;
        // The bound of 100 frames ends the loop if the fade stays for good. The opacity is read
        // before the step, while the lookup has just shown that the instance still exists.
        for (int i = 0; i < 100 && t.tg->get(h); ++i) {
            darkest = std::max(darkest, fade->alpha);
            t.tg.step();
        }
        EXPECT_EQ(t.tg->get(h), nullptr) << "the screen stayed black";
        // Reaching full black shows that the fade really ran its course and tried to change rooms,
        // rather than being dropped early.
        EXPECT_GE(darkest, 1);
        t.tg.step();
        EXPECT_EQ(t.tg->room_name(), "cover");
    };
    fade_back([&] { t.press(key_start); });
    auto* ctl = t.find<obj_button_start>();
    EXPECT_EQ(ctl->active, 1);
    EXPECT_TRUE(t.key_with(key_start).has_value());
    // The failed room change must also leave a trace in the debug log, found by its prefix so that
    // the rest of the wording is free to change.
    const auto& lines = t.tg->debug_lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("room_go_to_black:");
    }));
    fade_back([&] { t.touch_key(key_start); });  // START works again, from its touch key too

    auto* shop = t.find<object328>();
    fade_back([&] { t.click_on(*shop); });
    EXPECT_EQ(shop->active, 0);
    t.click_on(*shop);
    EXPECT_EQ(t.live<room_go_to_black>(), 1) << "the room button works again";
}

TEST(TitleStart, FigureIsKickedUpAndFlashes) {
    Title t;
    t.tg.step(40);
    object326* figure = t.find<object326>();
    double before = figure->y;
    t.press(key_start);
    t.tg.step(5);
    // Room y grows downwards, so a figure kicked up has a smaller y. The margin of 10 rules out a
    // slight drift.
    EXPECT_LT(figure->y, before - 10);
    EXPECT_EQ(figure->blink, 0);  // five frames of white, then its own look again
}

TEST(TitleStart, EscapeRestartsTheTitleAndItsLock) {
    Title t;
    t.tg.step(40);
    t.press(eng::key::escape);
    ASSERT_EQ(t.tg->room_name(), "cover");
    // The room's name is "cover" before and after, so it can't prove a restart. The start button
    // can: it was unlocked after 40 frames, and being inactive again means that the lock began
    // anew.
    EXPECT_EQ(t.find<obj_button_start>()->active, 0);
    t.press(key_start);
    EXPECT_EQ(t.live<room_go_to_black>(), 0);
}

TEST(TitleLayout, TallDisplaysOpenAboveAndStartFollowsItsButton) {
    struct Case {
        int dw, dh;
        int heigh;
    };
    std::optional<double> start_key_top;
    // The expected heights match 288 times dh / dw with a floor of 160. For 1920 by 1080 that is
    // 162 and for 1024 by 768 it is 216, while 2000 by 1000 would come to 144 and is held at 160.
    for (Case c : {Case{2000, 1000, 160}, Case{1920, 1080, 162}, Case{1024, 768, 216}}) {
        Title t({}, eng::System::windows, c.dw, c.dh);
        // The extra height all goes above the room. At 1024 by 768 the rise is 56, so the view
        // runs from -56 to 160 and its lower edge stays where it is on a wide display.
        double rise = c.heigh - 160;
        EXPECT_EQ(t.tg->view().height, c.heigh);
        EXPECT_EQ(t.tg->view().y, -rise);
        EXPECT_EQ(t.tg->gui_height(), 3 * c.heigh);
        auto* ctl = t.find<obj_button_start>();
        // The start button and the figure move up by the rise, while the room button two lines
        // down keeps its placed position.
        EXPECT_EQ(ctl->y, t.placed("obj_button_start").second - rise);
        EXPECT_EQ(t.find<object326>()->y, t.placed("object326").second - rise);
        EXPECT_EQ(t.find<object328>()->y, t.placed("object328").second);
        // the START key sits on the button, at the same place on every screen
        auto key = t.key_with(key_start);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->x1, 3 * ctl->x);
        // The GUI has three units for one room unit and starts at the view's top, so the view's y
        // is subtracted first. The button rose by the same amount as the view, so the two cancel
        // out and the key's top is three times the placed y on any of these displays.
        EXPECT_EQ(key->y1, 3 * (ctl->y - t.tg->view().y));
        // The first display has nothing to compare with; the later ones are held against the one
        // before.
        if (start_key_top) {
            EXPECT_EQ(key->y1, *start_key_top);
        }
        start_key_top = key->y1;
        t.tg.step(40);
        t.touch_key(key_start);
        EXPECT_EQ(t.live<room_go_to_black>(), 1) << c.heigh;
    }
}

TEST(TitleKeys, RateAndSettingsAtOnceShareAfterTheLock) {
    eng::Settings set = settings();
    struct Case {
        eng::System system;
        std::string store_page;
        bool analytics;
    };
    // The three systems differ in two ways: iOS has a store link of its own, and of these three
    // Android alone is expected to report the share to analytics.
    for (const Case& c : {Case{eng::System::windows, set.get("links", "store_page"), false},
                          Case{eng::System::android, set.get("links", "store_page"), true},
                          Case{eng::System::ios, set.get("links", "store_page_ios"), false}}) {
        Title t({}, c.system);
        // Guards the comparison below, which would also hold if the setting and the opened link
        // were both empty.
        ASSERT_FALSE(c.store_page.empty());
        t.press(key_rate);
        ASSERT_EQ(t.service_calls("link"), 1);
        EXPECT_EQ(t.tg->service_calls().back().args, std::vector<std::string>{c.store_page});

        t.press(key_share);
        EXPECT_EQ(t.service_calls("share"), 1);  // the set-up at start only
        t.tg.step(30);
        t.press(key_share);
        const auto& calls = t.tg->service_calls();
        // The set-up call at the start is logged under "share" too, so the first argument picks
        // out the actual post.
        auto post = std::find_if(calls.begin(), calls.end(), [](const eng::ServiceCall& s) {
            return s.service == "share" && s.args.at(0) == "post";
        });
        ASSERT_NE(post, calls.end());
        EXPECT_EQ(post->args, (std::vector<std::string>{"post", set.get("links", "post_link"),
                                                        "Corvex - Available on IOS and Android",
                                                        "Available on IOS and Android"}));
        bool sent = std::any_of(calls.begin(), calls.end(), [](const eng::ServiceCall& s) {
            return s.service == "analytics" &&
                   s.args == std::vector<std::string>{"Share_App", "", "", ""};
        });
        EXPECT_EQ(sent, c.analytics);
    }
    Title t;
    t.press(key_settings);
    EXPECT_EQ(t.live<cover_setting>(), 1);
}

TEST(TitleRoomButtons, PressedLookAndOneFadeToTheirRoom) {
    struct Case {
        const char* kind;
        int room;
    };
    for (Case c : {Case{"object327", 2}, Case{"object328", 1}}) {
        Title t;
        eng::Instance* button = nullptr;
        // The kind is a string from the table, so the typed find can't be used and the instances
        // are searched by name.
        for (eng::Instance* i : t.tg->ordered())
            if (i->kind_name() == c.kind) button = i;
        ASSERT_TRUE(button);
        eng::Box b = button->bbox();
        t.hover((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        EXPECT_EQ(button->frame(), 1);
        t.hover(b.right + 20, b.top - 20);
        EXPECT_EQ(button->frame(), 0);
        t.click_on(*button);  // works before START's lock is over
        EXPECT_EQ(button->frame(), 0);
        t.click_on(*button);
        ASSERT_EQ(t.live<room_go_to_black>(), 1) << c.kind;
        EXPECT_EQ(t.find<room_go_to_black>()->room_go, c.room);
        // By now the fade has entered the other room, so the title's instances, the button
        // included, must not be touched again. The second half of the loop uses a new title for
        // that reason.
        t.tg.step(25);
        EXPECT_EQ(t.tg->room_index(), c.room);

        // START, unlocked, while a room button's fade runs leaves the one fade alone
        Title u;
        // START's lock is over after these frames, so when its press is ignored below, the running
        // fade is the cause and not the lock.
        u.tg.step(30);
        eng::Instance* again = nullptr;
        for (eng::Instance* i : u.tg->ordered())
            if (i->kind_name() == c.kind) again = i;
        ASSERT_TRUE(again);
        u.click_on(*again);
        u.click_on(*again);
        ASSERT_EQ(u.live<room_go_to_black>(), 1);
        u.press(key_start);
        EXPECT_EQ(u.live<room_go_to_black>(), 1);
        EXPECT_EQ(u.find<room_go_to_black>()->room_go, c.room);
    }
}

TEST(TitleSettings, SwitchesAreSavedAndTheTrackFollows) {
    Title t;
    t.tg.step(2);
    ASSERT_TRUE(t.tg->audio().is_playing(game::track_title));
    t.press(key_settings);
    ASSERT_EQ(t.live<cover_setting>(), 1);

    struct Case {
        int code;
        int music, sfx;
        bool clicks;
    };
    // The cases form a chain, each starting from the state the last one left: music off, sound
    // off, music on, sound on. The click follows the sound setting after the switch, so turning
    // sound off is silent and turning it on is heard.
    for (Case c : {Case{key_music, 0, 1, true}, Case{key_sound, 0, 0, false},
                   Case{key_music, 1, 0, false}, Case{key_sound, 1, 1, true}}) {
        // Clears the log so that the click count below covers this one touch.
        t.tg->audio().clear_calls();
        t.touch_key(c.code);
        Map m = read_store(t.dir);
        // A switch that was not yet written counts as on, so the first case can expect sound to be
        // 1 although just the music was touched.
        auto saved = [&m](const char* key) { return m.count(key) ? m[key] : 1.0; };  // 1 = on
        EXPECT_EQ(saved("music"), c.music) << c.code;
        EXPECT_EQ(saved("sfx"), c.sfx) << c.code;
        EXPECT_EQ(global.music, c.music);
        EXPECT_EQ(global.sfx, c.sfx);
        EXPECT_EQ(t.tg->audio().is_playing(game::track_title), c.music == 1);
        EXPECT_EQ(t.sounds("s_char_menu_click"), c.clicks ? 1 : 0) << c.code;
    }
    t.touch_key(key_close);
    EXPECT_EQ(t.live<cover_setting>(), 0);
    EXPECT_TRUE(awake(t.find<obj_button_start>()));
    EXPECT_FALSE(t.key_with(key_music).has_value());
}

TEST(TitlePanels, AnOpenPanelFreezesTheTitleAndItsAdvertClock) {
    for (bool settings_panel : {true, false}) {
        Title t;
        // Waits out START's lock, so that its key staying dead below is due to the open panel.
        t.tg.step(40);
        if (settings_panel)
            t.press(key_settings);
        else
            t.open_share_panel();
        auto* ctl = t.find<obj_button_start>();
        EXPECT_FALSE(awake(ctl));
        EXPECT_FALSE(awake(t.find<object328>()));
        double clock = global.ads_count;
        // Four presses of two frames and the 100 steps after them make 108 frames in which the
        // advert clock must stand still.
        for (int code : {key_start, key_rate, key_share, key_settings}) t.press(code);
        t.tg.step(100);
        EXPECT_EQ(global.ads_count, clock);
        EXPECT_EQ(t.live<room_go_to_black>(), 0);
        EXPECT_EQ(t.service_calls("link"), 0);
        EXPECT_EQ(t.live<cover_setting>(), settings_panel ? 1 : 0);

        t.touch_key(settings_panel ? key_close : facebook_share::key_close);
        // The pointer from before is still good because the panel puts the title's instances to
        // sleep instead of destroying them.
        EXPECT_TRUE(awake(ctl));
        t.tg.step(10);
        EXPECT_GT(global.ads_count, clock);
    }
}

TEST(TitlePanels, ALostScreenCopyIsMadeAgain) {
    Title t;
    t.tg.step(3);
    t.press(key_settings);
    auto* panel = t.find<cover_setting>();
    ASSERT_TRUE(panel);
    eng::Renderer& r = t.tg->renderer();
    ASSERT_TRUE(r.surface_exists(panel->snapshot));
    EXPECT_FALSE(panel->backdrop.empty());  // the room keeps showing the frozen title
    r.lose_surfaces();
    ASSERT_FALSE(r.surface_exists(panel->snapshot));
    // Forgets what was drawn so far, so the copy found below must come from the one frame stepped
    // next.
    t.tg.renderer().clear_calls();
    t.tg.step();
    // The panel's field is read afresh instead of being kept in a local, since the copy made anew
    // may have another id.
    EXPECT_TRUE(r.surface_exists(panel->snapshot));
    EXPECT_EQ(r.surface_width(panel->snapshot), r.app_surface_width());
    const auto& calls = t.tg.renderer().calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const plat::NullRenderer::Call& c) {
        return c.what == "surface" && c.layer == eng::Layer::gui && c.x == 0 && c.y == 0;
    }));
}

/** What the frame drew: calls whose name starts with what, on a layer. */
int drawn(Title& t, eng::Layer layer, const std::string& what) {
    // Names are compared by their beginning. A trailing colon, as in "sprite:spr_gui_setting:",
    // accepts any frame of that sprite but no sprite with a longer name, and
    // "sprite:spr_button_start:0" asks for frame 0.
    int n = 0;
    for (const auto& c : t.tg.renderer().calls())
        if (c.layer == layer && c.what.starts_with(what)) ++n;
    return n;
}

/** Steps one frame at a time (input queued by act first) until a K is live; that frame's calls
 * stay. */
template <class K>
void step_until_opened(Title& t, const std::function<void()>& act) {
    act();
    // The log is emptied before each step, so when the loop ends it holds the very frame in which
    // K appeared. Sixty frames is the limit, after which the check below fails.
    for (int i = 0; i < 60 && t.live<K>() == 0; ++i) {
        t.tg.renderer().clear_calls();
        t.tg.step();
    }
    ASSERT_EQ(t.live<K>(), 1);
}

TEST(TitlePanels, ThePanelsFirstFrameShowsItOverTheFrozenTitle) {
    using eng::Layer;
    {
        Title t;
        t.tg.step(3);
        step_until_opened<cover_setting>(t, [&] {
            t.tg->input().queue(eng::InputEvent{T::key_down, key_settings});
            t.tg.step();
            // The release is queued but not stepped. The press helper would step it too, and the
            // panel's first frame could then pass before the log was being cleared for it.
            t.tg->input().queue(eng::InputEvent{T::key_up, key_settings});
        });
        EXPECT_EQ(drawn(t, Layer::gui, "surface"), 1) << "the screen copy";
        EXPECT_EQ(drawn(t, Layer::gui, "sprite:spr_gui_setting:"), 1);
        EXPECT_GE(drawn(t, Layer::room, "sprite:spr_title_figure:"), 1) << "the frozen title";
    }
    {
        Title t;
        t.tg.step(3);
        step_until_opened<facebook_share>(t, [&] {
            eng::Box b = t.find<object376>()->bbox();
            // Mouse events carry GUI coordinates while the button's box is in room coordinates, so
            // its centre is converted first.
            auto [gx, gy] = t.gui_of((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            t.tg->input().queue(eng::InputEvent{T::mouse_down, 0, -1, gx, gy});
            t.tg.step();
            t.tg->input().queue(eng::InputEvent{T::mouse_up, 0, -1, gx, gy});
        });
        EXPECT_EQ(drawn(t, Layer::gui, "sprite:spr_facebook_share:"), 1);
        EXPECT_EQ(drawn(t, Layer::room, "sprite:spr_title_figure:0"), 1);
        EXPECT_EQ(drawn(t, Layer::room, "sprite:spr_button_start:0"), 1);

        // the claim takes over: its first frame shows it over the same frozen title
        t.touch_key(facebook_share::key_action);
        // Nothing is left to do here, as the share key was touched just above; this just waits for
        // the claim to appear.
        step_until_opened<facebook_claim>(t, [] {});
        EXPECT_EQ(drawn(t, Layer::gui, "sprite:spr_claim_gift_button1:"), 1);
        EXPECT_EQ(drawn(t, Layer::gui, "sprite:spr_facebook_share:"), 0);
        EXPECT_EQ(drawn(t, Layer::room, "sprite:spr_title_figure:0"), 1);
        EXPECT_EQ(drawn(t, Layer::room, "sprite:spr_button_start:0"), 1);
    }
}

TEST(ShareForGift, ShareSavesTheGiftAndTheClaimSelectsLookTwelve) {
    Map saved;
    {
        // The inner scope ends the first game before the second one starts, leaving the saved map
        // as the one thing carried over.
        Title t;
        t.tg.step(2);
        // closing before sharing leaves everything as it was
        t.open_share_panel();
        t.touch_key(facebook_share::key_close);
        EXPECT_EQ(t.live<facebook_share>(), 0);
        EXPECT_FALSE(read_store(t.dir).count("C12"));

        t.open_share_panel();
        t.touch_key(facebook_share::key_action);
        // The gift is stored as soon as the share is made, before the claim appears, so leaving
        // the game during the wait would not lose it.
        EXPECT_EQ(read_store(t.dir)["C12"], 99);
        t.touch_key(facebook_share::key_action);  // a second share in the wait does nothing
        t.touch_key(facebook_share::key_close);   // nor does closing: the claim is on its way
        int posts = 0;
        for (const auto& c : t.tg->service_calls())
            if (c.service == "share" && c.args.at(0) == "post") ++posts;
        EXPECT_EQ(posts, 1);

        // Enough frames for the wait between the share and the claim to run out.
        t.tg.step(40);
        ASSERT_EQ(t.live<facebook_claim>(), 1);
        EXPECT_EQ(t.live<facebook_share>(), 0);
        EXPECT_EQ(global.char_num, 12);
        EXPECT_EQ(read_store(t.dir)["char_num"], 12);
        EXPECT_FALSE(awake(t.find<obj_button_start>()));
        EXPECT_EQ(t.find<facebook_claim>()->backdrop.size(), 5u);

        t.touch_key(facebook_claim::key_action);
        EXPECT_EQ(t.live<facebook_claim>(), 0);
        EXPECT_TRUE(awake(t.find<obj_button_start>()));
        // The gift button goes in the frame after the title wakes, so one step is needed before
        // looking for it.
        t.tg.step();
        EXPECT_EQ(t.live<object376>(), 0);
        saved = read_store(t.dir);
    }
    // Starting again from the saved store shows that the button is gone for good once the gift is
    // taken, not just for that visit.
    Title again(saved);
    EXPECT_EQ(again.live<object376>(), 0);
}

TEST(ShareForGift, TheClaimKeepsItsKeysWhenTheSharePanelHandsOver) {
    for (int code : {facebook_claim::key_close, facebook_claim::key_action}) {
        Title t;
        t.tg.step(2);
        t.open_share_panel();
        // Copies the ids, because the share panel no longer exists when they are checked.
        auto share_keys = t.find<facebook_share>()->touch_keys;
        t.touch_key(facebook_share::key_action);
        t.tg.step(40);
        auto* claim = t.find<facebook_claim>();
        ASSERT_TRUE(claim);
        for (int id : share_keys) EXPECT_FALSE(t.tg->input().virtual_key_exists(id));
        ASSERT_EQ(claim->touch_keys.size(), 2u);
        // The old panel removes its keys around the time the claim adds its own. Both of the
        // claim's must survive that, or it could not be closed and the title would stay asleep.
        for (int id : claim->touch_keys) EXPECT_TRUE(t.tg->input().virtual_key_exists(id));
        t.touch_key(code);
        EXPECT_EQ(t.live<facebook_claim>(), 0) << code;
        EXPECT_TRUE(t.tg->input().virtual_keys().size() == 5u);  // the title's own again
        EXPECT_TRUE(awake(t.find<obj_button_start>()));
    }
}

}  // namespace
