/*
 * Offers coins for watching a rewarded video on the shop's coin tab. A tap only starts the video;
 * the coins come later, when on_async receives the watched event. A failed load or a closed advert
 * requests the next video, as does the reward itself.
 */
#include "game/shop/buy_wath_ads.h"

#include "engine/core/game.h"
#include "engine/outside/adverts.h"
#include "game/globals.h"
#include "game/shop/buy_char.h"
#include "game/shop/shop_prices.h"
#include "game/shop/shop_tabs.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

namespace {

constexpr double label_dy = 39;
constexpr double not_ready_dx = 8, ready_dx = 6;
// the coins ring out together, one sound on top of the other
constexpr int coin_sounds = 3;

}  // namespace

bool buy_wath_ads::video_ready() const {
    return game().adverts().rewarded_status() == "Ready";
}

// Shown exactly when the character tab is not current, the reverse of buy_char.
void buy_wath_ads::on_create() {
    RoomButton::on_create();
    visible = !game::char_tab_current(game());
}

void buy_wath_ads::on_step() {
    visible = !game::char_tab_current(game());
}

void buy_wath_ads::on_draw() {
    draw_self();
    game().renderer().draw_sprite(game().sprites().get("spr_watch_ads"), 0, x, y,
                                  eng::SpriteDraw{});
}

void buy_wath_ads::on_draw_gui() {
    eng::TextStyle style;
    style.font = "font021";
    style.xscale = style.yscale = 3;
    style.color = eng::colors::white;
    bool ready = video_ready();
    // The two texts start at different offsets: at x = 10 the ready one is drawn at 48 and the
    // other at 54.
    double gx = (x + (ready ? ready_dx : not_ready_dx)) * 3;
    double gy = (y + label_dy - game().view().y) * 3;
    game().renderer().draw_text(gx, gy, ready ? "Watch Ads +50Coin" : "Ads is not ready", style);
}

void buy_wath_ads::act() {
    if (!video_ready()) {
        game::menu_sound(game(), "s_char_menu_click_error");
        return;
    }
    game::menu_sound(game(), "s_char_menu_click");
    game().adverts().show_rewarded();
}

// Events of other types or with another callback id are ignored. Visibility is not checked, so a
// reward still arrives if the tab has changed.
void buy_wath_ads::on_async(const eng::AsyncEvent& e) {
    if (e.type != eng::AsyncEvent::Type::advert || e.id != eng::Adverts::callback_id) return;
    if (e.subtype == "rewardedvideo_watched") {
        reward();
    } else if (e.subtype == "rewardedvideo_loadfailed" || e.subtype == "rewardedvideo_adclosed") {
        game().adverts().load_rewarded(global.Admob_reward);
    }
}

// The pair is tested before coins are added, so after a mismatch the reward is added to 0. The new
// amount goes into the store before save writes it.
void buy_wath_ads::reward() {
    eng::Game& g = game();
    game::coin_integrity_test(g);
    game::coin_change(game::shop::video_reward);
    for (int n = 0; n < coin_sounds; ++n) game::menu_sound(g, "s_coin");
    game::coins_store(game::save_store());
    game::save_store().save();
    g.adverts().load_rewarded(global.Admob_reward);
    global.ads_count = 0;
}
