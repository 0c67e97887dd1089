// The revive offer: another life for a rewarded video.
#include "game/player/death/ads_reward.h"

#include "engine/core/game.h"
#include "engine/outside/adverts.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/player/death/char_die.h"
#include "game/player/respawn/respawn.h"

namespace {

using game::LevelMenuPanel;

constexpr int count_start = 9;
// Nine counts of 50 steps each: an unanswered offer closes itself after 450 steps.
constexpr int count_frames = 50;
constexpr int menu_delay = 20;  // from the offer's end to the level-failed menu
constexpr const char* question = "Watch Ads for anothter life?";
constexpr double question_x = 250;
constexpr double key_size = 48;

bool pressed(eng::Game& g, int key, int pad_button) {
    return g.input().pressed(key) || g.input().pad_pressed(global.game_padnum, pad_button);
}

// Alarm 1 on the body opens the level-failed menu. With no body in the room nothing is scheduled.
void menu_follows(eng::Game& g) {
    if (char_die* body = g.first<char_die>()) body->alarm[1] = menu_delay;
}

}  // namespace

void ads_reward::on_create() {
    eng::Game& g = game();
    const bool video_system = g.system() == eng::System::android;
    // No offer off Android, after a revive that retry() has not yet cleared, or without a ready
    // video. The body's alarm is set before the offer goes, or the menu would never follow.
    if (!video_system || global.Admob_reward_reborn == 1 ||
        g.adverts().rewarded_status() != "Ready") {
        menu_follows(g);
        destroy();
        return;
    }
    count = count_start;
    stop = 0;
    panel.select = 0;
    // Two answers: 0 is Yes, 1 is No. The panel is never opened here, so its four slot keys are
    // not registered; it only lends its box, colours and click.
    panel.selectmax = 1;
    alarm[0] = count_frames;
    const double x1 = LevelMenuPanel::x1, y1 = LevelMenuPanel::y1();
    // With x1 at 300 the Yes key spans x 340 to 388 and the No key 490 to 538. Both feed ordinary
    // key codes, so touches are read like key presses.
    yes_key_ = g.input().add_virtual_key(x1 + 40, y1 + 10, x1 + 40 + key_size, y1 + 10 + key_size,
                                         code_yes);
    no_key_ = g.input().add_virtual_key(x1 + 190, y1 + 10, x1 + 190 + key_size, y1 + 10 + key_size,
                                        code_no);
}

void ads_reward::on_alarm(int n) {
    // At 0 the alarm is not set again, so the number on Yes never goes negative.
    if (n != 0 || count <= 0) return;
    count -= 1;
    alarm[0] = count_frames;
}

void ads_reward::on_step() {
    if (count <= 0 && stop == 0) close();
}

void ads_reward::on_draw_gui() {
    eng::Game& g = game();
    panel.draw_box(g, question, question_x);
    // An offer closed earlier in the frame may still be drawn, but takes no more answers.
    if (alive()) {
        if (pressed(g, global.Dkey, global.Dkey_GP)) {
            panel.select = panel.select >= panel.selectmax ? 0 : panel.select + 1;
            LevelMenuPanel::click(g);
        }
        if (pressed(g, global.Akey, global.Akey_GP)) {
            panel.select = panel.select <= 0 ? panel.selectmax : panel.select - 1;
            LevelMenuPanel::click(g);
        }
        // A held No counts as well as a fresh press, and it wins over Yes in the same step.
        if (g.input().check(code_no)) {
            close();
        } else {
            // One request per press: holding Yes must not ask the service every step.
            if (g.input().pressed(code_yes)) ask_for_video();
            if (pressed(g, global.Jkey, global.Jkey_GP)) {
                LevelMenuPanel::click(g);
                if (panel.select == 0)
                    ask_for_video();
                else
                    close();
            }
        }
    }
    const double x1 = LevelMenuPanel::x1, y1 = LevelMenuPanel::y1();
    eng::TextStyle style;
    style.font = LevelMenuPanel::item_font;
    style.color = panel.item_color(0);
    g.renderer().draw_text(x1 + 50, y1 + 20, "Yes (" + std::to_string(count) + ")", style);
    style.color = panel.item_color(1);
    g.renderer().draw_text(x1 + 200, y1 + 20, "No", style);
}

void ads_reward::ask_for_video() {
    // Set before the video is shown, so the countdown cannot destroy the offer while it waits for
    // the result that on_async() turns into a revive.
    stop = 1;
    game().adverts().show_rewarded();
}

void ads_reward::close() {
    // A second call must not restart the body's menu timer.
    if (!alive()) return;
    menu_follows(game());
    delete_keys();
    destroy();
}

void ads_reward::on_async(const eng::AsyncEvent& e) {
    if (!alive() || e.type != eng::AsyncEvent::Type::advert || e.id != eng::Adverts::callback_id)
        return;
    if (e.subtype == "rewardedvideo_watched")
        revive();
    else if (e.subtype == "rewardedvideo_loadfailed")
        game().adverts().load_rewarded(global.Admob_reward);
}

void ads_reward::revive() {
    eng::Game& g = game();
    // Makes the offer step aside at the next death, until retry() clears it.
    global.Admob_reward_reborn = 1;
    if (char_* soldier = game::find_player(g)) soldier->hp += 1;
    if (auto* respawn = g.create<blacktrack_setview>(x, y)) respawn->depth = depth;
    // Destroying the body also drops its pending menu alarm and, through its on_destroy(), any
    // menu keys.
    if (char_die* body = g.first<char_die>()) body->destroy();
    global.ads_count = 0;
    delete_keys();
    destroy();
}

// An id of 0 means no key. Clearing both lets on_destroy() run this again after close() or
// revive().
void ads_reward::delete_keys() {
    eng::Input& in = game().input();
    if (yes_key_ != 0) in.delete_virtual_key(yes_key_);
    if (no_key_ != 0) in.delete_virtual_key(no_key_);
    yes_key_ = no_key_ = 0;
}

void ads_reward::on_destroy() {
    delete_keys();
}
