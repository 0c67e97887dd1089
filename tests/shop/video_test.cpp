// The coin video button: its label and taps by the video's status, and the
// rewarded-video callbacks it answers, shown or hidden.
#include <gtest/gtest.h>

#include <string>

#include "engine/outside/adverts.h"
#include "game/globals.h"
#include "game/shop/buy_wath_ads.h"
#include "game/shop/shop_prices.h"
#include "game/shop/shop_tabs.h"
#include "game/startup/coins.h"
#include "shop/shop_room.h"

namespace {

using shop_test::Shop;

// Counts the advert calls with this operation since the game started. Tests that care about one
// stretch take a count before it and subtract.
int advert_calls(Shop& s, const std::string& op) {
    int n = 0;
    for (const auto& c : s.tg->service_calls())
        if (c.service == "advert" && !c.args.empty() && c.args[0] == op) ++n;
    return n;
}

// Finds the button's text by its height alone and then checks its x, so a label drawn in the wrong
// column fails instead of being missed. The offer starts 6 units from the button and the other
// text 8. An empty result means no text was drawn at that height.
std::string label(Shop& s) {
    const buy_wath_ads* b = s.find<buy_wath_ads>();
    for (const auto& c : s.gui_calls_of_next_frame())
        if (c.what.rfind("text:", 0) == 0 && c.y == (b->y + 39 - s.tg->view().y) * 3) {
            EXPECT_EQ(c.x, (b->x + (c.what == "text:Watch Ads +50Coin" ? 6 : 8)) * 3);
            return c.what.substr(5);
        }
    return "";
}

TEST(ShopVideo, LabelAndTapFollowTheVideosStatus) {
    struct Case {
        eng::System sys;
        bool ready;
        const char* label;
        int shows, clicks, errors;
    };
    for (Case c : {Case{eng::System::android, true, "Watch Ads +50Coin", 1, 1, 0},
                   Case{eng::System::android, false, "Ads is not ready", 0, 0, 1},
                   Case{eng::System::windows, false, "Ads is not ready", 0, 0, 1}}) {
        Shop s({}, c.sys);
        // Readiness is set after the room has opened, so the label and the tap must ask for the
        // current status each time.
        s.tg->adverts().set_ready(eng::AdKind::rewarded, c.ready);
        EXPECT_EQ(label(s), c.label);
        s.click_on(*s.find<buy_wath_ads>());
        // A tap on an unready video must not reach the advert service at all; it gives the error
        // sound in place of the click.
        EXPECT_EQ(advert_calls(s, "show_rewarded"), c.shows) << c.label;
        EXPECT_EQ(s.sounds("s_char_menu_click"), c.clicks);
        EXPECT_EQ(s.sounds("s_char_menu_click_error"), c.errors);
    }
}

TEST(ShopVideo, AWatchedVideoPaysExactlyFifty) {
    struct Case {
        const char* what;
        double coina, coinb;
        bool char_tab;  // switched tab while the video played
        bool mismatched;
        double after;
    };
    // The reward is 50 on top of what remains once the pair has been compared: 120 becomes 170,
    // while a mismatched 5000 drops to 0 first and ends at 50.
    const Case cases[] = {
        {"an honest pair", 120, 120 * game::coin_twin_fraction, false, false, 170},
        {"a mismatched pair is zeroed first", 5000, 3, false, true, 50},
        {"after switching to the character tab", 120, 120 * game::coin_twin_fraction, true, false,
         170},
        {"mismatched, on the character tab", 7, 900, true, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shop s({}, eng::System::android);
        s.tg->adverts().set_ready(eng::AdKind::rewarded, true);
        // The video lasts ten frames, which leaves time to switch tabs while it plays. The 15
        // steps further down cover the rest, so its callbacks arrive within them.
        s.tg->adverts().set_show_frames(10);
        global.coina = c.coina;
        global.coinb = c.coinb;
        // A value well above what 15 frames can add, so the small reading afterwards shows that
        // the clock was restarted.
        global.ads_count = 30;
        s.click_on(*s.find<buy_wath_ads>());
        ASSERT_EQ(advert_calls(s, "show_rewarded"), 1);
        if (c.char_tab) {
            s.hover_on(*s.find<object_char_tap>());
            s.tg.step();
            // The button has to be hidden before the reward comes in, to show that hiding stops
            // its taps but not its callbacks.
            ASSERT_FALSE(s.find<buy_wath_ads>()->visible);
        }
        // Counted here so that requests made while the room opened or the video started are left
        // out.
        int loads = advert_calls(s, "load_rewarded");
        s.tg.step(15);
        EXPECT_EQ(global.coina, c.after);
        EXPECT_TRUE(game::coins_match());
        // One reward plays the coin sound three times.
        EXPECT_EQ(s.sounds("s_coin"), 3);
        EXPECT_LT(global.ads_count, 15 * s.tg->delta_time());  // restarted, then counting
        // the watched video and the closed one each ask for the next
        EXPECT_EQ(advert_calls(s, "load_rewarded") - loads, 2);
        auto file = shop_test::read_store(s.dir);
        EXPECT_EQ(file["coina"], c.after);
        EXPECT_EQ(file["coinb"], c.after * game::coin_twin_fraction);
        int reports = 0;
        for (const auto& e : s.analytics()) reports += e == "error_miss_match_coin";
        EXPECT_EQ(reports, c.mismatched ? 1 : 0);
    }
}

TEST(ShopVideo, CallbacksByTypeAndId) {
    struct Case {
        int id;
        const char* type;
        int loads;
        double coins_after;
    };
    const int id = eng::Adverts::callback_id;
    // The columns are the id, the type, the extra load requests and the coins afterwards. A
    // watched video pays 10 + 50 = 60 and asks for the next; a failed load or a closed video just
    // asks for the next. An unknown type, or the right type under another id, changes nothing.
    for (Case c :
         {Case{id, "rewardedvideo_watched", 1, 60}, Case{id, "rewardedvideo_loadfailed", 1, 10},
          Case{id, "rewardedvideo_adclosed", 1, 10}, Case{id, "something_else", 0, 10},
          Case{id + 1, "rewardedvideo_watched", 0, 10}}) {
        Shop s({}, eng::System::android);
        global.coina = 10;
        global.coinb = 10 * game::coin_twin_fraction;
        int loads = advert_calls(s, "load_rewarded");
        eng::AsyncEvent e;
        e.type = eng::AsyncEvent::Type::advert;
        e.id = c.id;
        e.subtype = c.type;
        s.tg->post_async(e);
        // A posted event is delivered during the steps that follow, not at the call.
        s.tg.step(2);
        EXPECT_EQ(advert_calls(s, "load_rewarded") - loads, c.loads) << c.type << " " << c.id;
        EXPECT_EQ(global.coina, c.coins_after) << c.type << " " << c.id;
    }
}

TEST(ShopVideo, HiddenOnTheCharacterTabAndInertThere) {
    Shop s({}, eng::System::android);
    // With a video ready, a tap that got through would start it, so the zero below comes from the
    // button being hidden.
    s.tg->adverts().set_ready(eng::AdKind::rewarded, true);
    s.hover_on(*s.find<object_char_tap>());
    s.find<object342>()->page = 2;  // the slot there only selects, silently
    s.tg.step();
    auto* video = s.find<buy_wath_ads>();
    EXPECT_FALSE(video->visible);
    s.click_on(*video);
    EXPECT_EQ(advert_calls(s, "show_rewarded"), 0);
    EXPECT_EQ(s.sounds("s_char_menu_click"), 0);
    EXPECT_EQ(s.sounds("s_char_menu_click_error"), 0);
}

}  // namespace
