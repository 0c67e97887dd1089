/*
 * Implements the dialogs opened from the help desk: the welcome, the credits, the settings and the
 * level reset with its closing notice. Each on_create() takes on the desk's picture, sets up a
 * frame and writes the message. Where there are rows, rows() builds their text and confirm() acts
 * on select, so the order of the rows, selectmax and the code in confirm() have to agree. The
 * settings and the reset write to the save store as soon as they are confirmed.
 */
#include "game/headquarters/desk/desk_dialogs.h"

#include <algorithm>

#include "engine/outside/outside.h"
#include "engine/services/settings.h"
#include "game/game_setup.h"
#include "game/globals.h"
#include "game/startup/save_store.h"

namespace {

// A sub-dialog stands in the desk's place while the desk is suspended, so it shows the desk.
void as_desk(menu_help& d) {
    d.set_sprite("spr_hq_desk");
    d.image_speed = 0;
}

// The dialogs differ mainly in their bottom edge. A caller can still change the returned frame
// before setup(), as the welcome does with its close test.
menu_help::Frame sub_frame(double y2) {
    menu_help::Frame f;
    f.top_level = false;
    f.y2 = y2;
    f.layout = menu_help::Layout::wrapped;
    return f;
}

// The address as its label shows it: without the scheme.
std::string without_scheme(const std::string& url) {
    // The 3 is the length of the separator. Text without one comes back whole.
    const size_t at = url.find("://");
    return at == std::string::npos ? url : url.substr(at + 3);
}

// Any value but 1 reads as Off, which matches the flip in confirm(), where any value but 1 becomes
// 1.
std::string on_off(int value) {
    return value == 1 ? "On" : "Off";
}

}  // namespace

// ---------------------------------------------------------------- recruit

void menu_help_corvex_signup::on_create() {
    as_desk(*this);
    Frame f = sub_frame(120);
    f.close = CloseTest::held;
    setup(f);
    message =
        " Congratulations you are now a member of Corvex! \n Go out there and make a difference. ";
}

// ---------------------------------------------------------------- credits

void menu_help_game_credit::on_create() {
    as_desk(*this);
    setup(sub_frame(220));
    // This is the highest row index, not the number of rows: two pages give 1.
    selectmax = 1;
    const eng::Settings& s = game().settings();
    const std::string dashes(30, '-');
    message = dashes + "Game Credit" + dashes + " \nMusic by " + s.get("credits", "music_site") +
              " \nPrograming & Graphics: Pellwick \n If you want more stuff like this, find me on";
    page[0] = s.get("credits", "page_1");
    page[1] = s.get("credits", "page_2");
}

// The field names count from 1 while the array counts from 0, so page_2 is page[1].
void menu_help_game_credit::fields(eng::FieldVisitor& v) {
    menu_help::fields(v);
    v("page_1", page[0])("page_2", page[1]);
}

// Only the label loses its scheme; page keeps the full address, which confirm() needs to open it.
std::vector<menu_help::Row> menu_help_game_credit::rows() const {
    std::vector<Row> list;
    const double xs[2] = {x1 + 40, x1 + 400};
    for (int k = 0; k < 2; ++k) {
        const std::string label = without_scheme(page[k]);
        list.push_back({xs[k], y1 + 130, "> " + label, " " + label});
    }
    return list;
}

void menu_help_game_credit::confirm() {
    click(game());
    // The clamp keeps the index inside the two-entry array whatever select holds.
    game().outside().open_url(page[std::clamp(select, 0, 1)]);
}

// ---------------------------------------------------------------- settings

void menu_help_game_setting::on_create() {
    as_desk(*this);
    setup(sub_frame(210));
    selectmax = water_shadow;
    message = "Game setting";
}

std::vector<menu_help::Row> menu_help_game_setting::rows() const {
    struct Switch {
        const char* label;
        int value;
    };
    // The values are read from the globals on each call, so a flipped switch shows its new state
    // the next time the rows are built. The order must match the targets in confirm().
    const Switch switches[] = {{"SFX: ", global.sfx},
                               {"Music: ", global.music},
                               {"Water Reflection Effect: ", global.water_shadow}};
    std::vector<Row> list;
    double row_y = y1 + 60;
    for (const Switch& s : switches) {
        const std::string text = s.label + on_off(s.value);
        list.push_back({x1 + 30, row_y, "> " + text + " ", " " + text});
        row_y += 30;
    }
    return list;
}

void menu_help_game_setting::confirm() {
    // Both clicks come before the flip: turning the sound off is heard, turning it on is not.
    click(game());
    click(game());
    struct Target {
        int* value;
        game::save_key key;
    };
    // Each entry pairs a global with its save key, in the order of the rows. With select at 1 the
    // music switch is flipped and stored under the music key.
    const Target targets[] = {{&global.sfx, game::save_key::sfx},
                              {&global.music, game::save_key::music},
                              {&global.water_shadow, game::save_key::water_shadow}};
    const Target& t = targets[std::clamp(select, 0, selectmax)];
    *t.value = *t.value == 1 ? 0 : 1;
    game::SaveStore& store = game::save_store();
    // The flip is already done here, so the store gets the new value.
    store.set(t.key, *t.value);
    store.save();
}

// ---------------------------------------------------------------- level reset

void menu_help_level_reset::on_create() {
    as_desk(*this);
    setup(sub_frame(180));
    selectmax = yes;
    message =
        "Reset your checkpoint to Level_0. This process cannot be undone!\n Do you want to "
        "continue?";
}

std::vector<menu_help::Row> menu_help_level_reset::rows() const {
    return {{x1 + 300, y1 + 90, "> No ", "No "}, {x1 + 500, y1 + 90, "> Yes ", "Yes"}};
}

void menu_help_level_reset::confirm() {
    click(game());
    // Any answer but yes returns before the save store is touched.
    if (select != yes) {
        click(game());
        return;
    }
    // Only the room play resumes in goes back; coins, looks, guns and the rest stay.
    const auto& order = game::room_order();
    // The checkpoint is saved as a position in the room order, not as a name: were Level_0 the
    // third entry, 2 would be stored. The name has to be in the list, since a failed search would
    // give the list's size.
    const auto first = std::find(order.begin(), order.end(), "Level_0");
    game::SaveStore& store = game::save_store();
    store.set(game::save_key::Save_Room, static_cast<double>(first - order.begin()));
    store.save();
    click(game());
    // The notice takes over only after the save. Its kind name comes from the registry, so that
    // class must be registered.
    hand_over(game().registry().of<menu_help_level_reset1>().name);
}

void menu_help_level_reset1::on_create() {
    as_desk(*this);
    setup(sub_frame(180));
    message = "Reset level completed!";
}

void menu_help_level_reset1::moved(int) {
    click(game());
}
