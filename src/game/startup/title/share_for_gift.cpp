/*
 * Gives look 12 in return for a share, passing control from a title button to a share panel and on
 * to a claim panel. The share panel saves the gift key at once, then waits on an alarm before
 * creating the claim panel, which selects the look and saves that choice. The stored gift key is
 * also what removes the button. Both panels take their layout and key codes from GiftPanel, so the
 * handover must drop the old keys by handle.
 */
#include "game/startup/title/share_for_gift.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/startup/save_store.h"

namespace {

constexpr int gift_look = 12;
constexpr game::save_key gift_key = game::save_key::C12;

}  // namespace

// ---------------------------------------------------------------- the button

void object376::on_create() {
    RoomButton::on_create();
    if (game::save_store().has(gift_key)) destroy();
}

void object376::on_step() {
    // has() tests presence, not the value. The key is saved while this button is frozen, so it
    // leaves once the panels have closed and it steps again.
    if (game::save_store().has(gift_key)) destroy();
}

void object376::act() {
    // a panel would freeze the fade half-way
    if (game::title_leaving(game())) return;
    auto* panel = game().create<facebook_share>(x, y);
    panel->depth = depth;
}

// ---------------------------------------------------------------- both panels

namespace game {

double GiftPanel::sx() const {
    // The panel's left edge for its keys and button: at width 288 this is 432 - 129 = 303.
    return 3.0 * global.width / 2 - 129;
}
double GiftPanel::sy() const {
    return 3.0 * global.heigh / 2 - 102;
}

void GiftPanel::add_gift_keys() {
    add_key(sx() + 210, sy() + 6, 48, 48, key_close);
    add_key(sx() + 24, sy() + 126, 111, 60, key_action);
}

void GiftPanel::on_draw_gui() {
    draw_shade();
    draw_scaled(panel_sprite(), 0, sx(), sy());
    draw_scaled(button_sprite(), game().input().check(key_action) ? 1 : 0, sx() + 24, sy() + 123);
}

}  // namespace game

// ---------------------------------------------------------------- share

void facebook_share::on_create() {
    eng::Game& g = game();
    // These five types make up the whole backdrop, each at frame 0; objects of other types are not
    // in it.
    for (eng::Instance* i : g.all<object326>()) remember(*i, true);
    for (eng::Instance* i : g.all<object327>()) remember(*i, true);
    for (eng::Instance* i : g.all<object328>()) remember(*i, true);
    for (eng::Instance* i : g.all<object376>()) remember(*i, true);
    for (eng::Instance* i : g.all<obj_button_start>()) remember(*i, true);
    freeze_others();
    add_gift_keys();
    active = 0;
}

void facebook_share::on_step() {
    eng::Input& in = game().input();
    // once shared the claim panel is on its way: closing now would lose the selection
    if (active != 0) return;
    if (in.released(key_close)) {
        close();
        click();
        return;
    }
    if (in.released(key_action)) {
        click();
        // From here on_step returns early, so a second press cannot share again or restart the
        // alarm.
        active = 1;
        game::share_the_game(game());
        // the gift does not wait for the post's result
        game::SaveStore& store = game::save_store();
        store.set(gift_key, game::look_owned);
        store.save();
        alarm[0] = claim_delay;
    }
}

void facebook_share::on_alarm(int n) {
    if (n != 0) return;
    auto* claim = game().create<facebook_claim>(x, y);
    claim->depth = depth;
    // The claim panel records no screen itself, and the title's objects are still frozen, so it
    // takes over this list.
    claim->backdrop = backdrop;
    // only this panel's own keys: the claim's have the same codes and places
    delete_keys();
    // Not close(): that would activate the title's instances again underneath the claim panel.
    destroy();
}

// ---------------------------------------------------------------- claim

void facebook_claim::on_create() {
    freeze_others();
    add_gift_keys();
    // The global changes the look for this run; the stored key brings it back at the next start.
    global.char_num = gift_look;
    game::SaveStore& store = game::save_store();
    store.set(game::save_key::char_num, gift_look);
    store.save();
}

void facebook_claim::on_step() {
    eng::Input& in = game().input();
    // Both keys just close the panel, since the look was already given and saved when it opened.
    if (in.released(key_close) || in.released(key_action)) {
        close();
        click();
    }
}
