// The headquarters dialog family: typing, rows and cursor, confirm, closing with
// the control hand-back, sub-dialogs in their opener's place, facing and pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/headquarters/menu_help.h"
#include "game/headquarters/register.h"
#include "game/player/char_.h"
#include "platform/headless_audio.h"
#include "platform/null_renderer.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

// ---------------------------------------------------------------- test kinds

/** Counts its confirms so a test can see whether a press acted. */
class counting_dialog : public menu_help {
public:
    // Notes the row the press acted on before a derived confirm opens a sub-dialog or hands over,
    // so the count holds whatever happens next.
    void confirm() override {
        ++confirms;
        last_confirm = select;
    }
    // The base fields go to the visitor first and the two counters after them, so a visitor sees
    // the dialog's own state as well.
    void fields(eng::FieldVisitor& v) override {
        menu_help::fields(v);
        v("confirms", confirms)("last_confirm", last_confirm);
    }
    // Replaces the text that on_create set. Call it before the dialog opens, so that typing starts
    // on the new text.
    void say(std::string text) { message = std::move(text); }
    int confirms = 0;
    int last_confirm = -1;
};

/** A desk with three rows; the middle one opens the note in its place. */
class test_desk final : public counting_dialog {
public:
    void on_create() override {
        Frame f;
        f.y2 = 180;
        f.facing = Facing::square;
        setup(f);
        // This is the index of the last row, not the number of rows: three rows give 0 to 2. It
        // has to change together with rows().
        selectmax = 2;
        message = "Hi!\nPick";
    }
    // Each row holds its x and y, then the text shown while selected, then the text shown
    // otherwise. The tests look these strings up by exact match, down to the leading spaces: "
    // Map" has one, "  Tea" has two.
    std::vector<Row> rows() const override {
        return {
            {40, 80, "> Tea", "  Tea"}, {220, 80, "> Note", "  Note"}, {420, 80, "> Map", " Map"}};
    }
    // Rows 0 and 2 just count the press. Row 1 also opens the note, by the kind name that SetUp
    // registers.
    void confirm() override {
        counting_dialog::confirm();
        if (select == 1) open_sub("test_note");
    }
};

/** A sub-dialog that closes on the held back key; its confirm passes its place to a fresh note. */
class test_note final : public counting_dialog {
public:
    void on_create() override {
        Frame f;
        // The note is not a top-level dialog: when it closes, its opener is resumed, and control
        // goes back to the player if there is none.
        f.top_level = false;
        f.y2 = 120;
        f.layout = Layout::wrapped;
        f.close = CloseTest::held;
        setup(f);
        message = "Noted.";
    }
    // The fresh note inherits the opener of this one, so closing it still leads back to the desk.
    void confirm() override {
        counting_dialog::confirm();
        hand_over("test_note");
    }
};

/** A top-level sign without rows, turning inside the wide box. */
class test_sign final : public counting_dialog {
public:
    // Sets no row limit and leaves rows() alone, so this kind covers the case where left and right
    // have nothing to move.
    void on_create() override {
        Frame f;
        f.y2 = 110;
        f.facing = Facing::wide;
        setup(f);
        message = "Keep out";
    }
};

/** Stands in for the player: the soldier's box and the alarm that gives control back. */
// Stands in for the soldier: his kind, none of his doing.
class stand_in_player final : public char_ {
public:
    void on_create() override {
        set_sprite("c1run");
        image_speed = 0;
    }
    // The empty overrides keep char_'s own behaviour from running, so the player stays exactly
    // where a test puts him and just his position and alarms matter.
    void on_step() override {}
    void on_end_step() override {}
    void on_animation_end() override {}
    void on_draw() override { draw_self(); }
    void on_draw_gui() override {}
    void on_destroy() override {}
    void fields(eng::FieldVisitor&) override {}
    // Alarm 4 is the one a closing dialog sets to 15. When it runs out, both flags that open()
    // cleared go back to 1.
    void on_alarm(int n) override {
        if (n == 4) {
            global.c_draw_gui = 1;
            global.c_controll = 1;
        }
    }
};

// ---------------------------------------------------------------- the test game

/** The null renderer's log plus each text's colour, which the cursor is all about. */
class TextLog final : public plat::NullRenderer {
public:
    // One drawn text with its place, colour and layer, so a test can check all of them from a
    // single lookup.
    struct Text {
        std::string text;
        double x, y;
        eng::Color color;
        eng::Layer layer;
    };
    // Dropping the texts here means that find() answers for the latest frame alone, and that an
    // empty list means the frame drew no text.
    void begin_frame(const eng::View& view, int w, int h, eng::Color clear) override {
        NullRenderer::begin_frame(view, w, h, clear);
        texts.clear();
    }
    // The base call has to come first: it logs this draw, and calls().back() is then the entry
    // whose layer is copied. With the order swapped, the layer would belong to the draw before.
    void draw_text(double x, double y, std::string_view text, const eng::TextStyle& s) override {
        NullRenderer::draw_text(x, y, text, s);
        texts.push_back({std::string(text), x, y, s.color, calls().back().layer});
    }
    // Returns the first exact match, or null. The pointer leads into texts, so it goes stale with
    // the next frame; fetch it again after each step.
    const Text* find(const std::string& text) const {
        for (const Text& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    std::vector<Text> texts;
};

class Hq : public ::testing::Test {
protected:
    // The framework calls this before each test, and table cases call it again themselves.
    // Pointers into the previous game, log included, are invalid until it has run.
    void SetUp() override {
        g.reset();  // one game at a time: a table case starts a fresh one
        // The globals outlive a game, so without this a pad choice or control flag set by one case
        // would leak into the next.
        global = Globals{};
        eng::GameHooks hooks;
        hooks.register_kinds = [](eng::Registry& r) {
            game::register_headquarters(r);
            // Registered under the name "char", which is how the room gets this class instead of
            // the real soldier. player() relies on it for its cast.
            r.add_stand_in<char_, stand_in_player>("char");
            r.add<test_desk, menu_help>("test_desk");
            r.add<test_note, menu_help>("test_note");
            r.add<test_sign, menu_help>("test_sign");
        };
        hooks.room_order = {"hq_desk"};
        auto renderer = std::make_unique<TextLog>();
        // Keep the raw pointer now: the next steps move ownership of the renderer into the game.
        log = renderer.get();
        auto audio = std::make_unique<plat::HeadlessAudio>();
        audio->load_dir(std::string(CORVEX_ASSET_DIR) + "/sounds");
        g = std::make_unique<eng::Game>(std::move(hooks),
                                        eng::Game::Devices{std::move(renderer), std::move(audio)});
        // Sprites, fonts and folders are set before start_in, because the room's instances are
        // created there and their on_create already asks for sprites.
        g->sprites().load_dir(std::string(CORVEX_ASSET_DIR) + "/sprites");
        g->fonts().load_dir(std::string(CORVEX_ASSET_DIR) + "/fonts");
        g->set_rooms_dir(std::string(CORVEX_SOURCE_DIR) + "/tests/headquarters/rooms");
        g->set_data_dir(data.str());  // anything written stays out of the shared working directory
        g->start_in("hq_desk");
        global.c_controll = 1;
        global.c_draw_gui = 1;
    }

    // Queues the event without running anything; the game reads it in the next frame.
    void key(eng::InputEvent::Type t, int code) { g->input().queue(eng::InputEvent{t, code}); }
    void down(int code) { key(eng::InputEvent::Type::key_down, code); }
    void up(int code) { key(eng::InputEvent::Type::key_up, code); }
    /** One frame with the keys freshly pressed, released before the next. */
    void tap(const std::vector<int>& codes) {
        // The releases are queued after the frame and wait for the next one. Two taps of one key
        // need a step between them if the second is to count as a fresh press.
        for (int c : codes) down(c);
        step();
        for (int c : codes) up(c);
    }
    void step(int n = 1) {
        for (int k = 0; k < n; ++k) g->frame();
    }

    /** What the talk test does. */
    void open(menu_help* d) {
        // This flag says the dialog is open. It is not eng::Instance::active(), which tells
        // whether the engine has suspended the instance; the sub-dialog tests check both.
        d->active = 1;
        global.c_controll = 0;
        global.c_draw_gui = 0;
    }
    /** Live instances of a kind, suspended or not. */
    template <class T>
    std::vector<T*> every() const {
        // Instances already destroyed but still in the list are skipped, so a dialog and its
        // replacement are not counted twice.
        std::vector<T*> out;
        for (eng::Instance* i : g->ordered())
            if (i->alive() && i->is<T>()) out.push_back(static_cast<T*>(i));
        return out;
    }
    // Gives null when there is no desk or more than one, so a missing copy and a surplus one both
    // show up as a failure.
    test_desk* desk() const {
        auto v = every<test_desk>();
        return v.size() == 1 ? v[0] : nullptr;
    }
    auto* player() const { return static_cast<stand_in_player*>(g->first<char_>()); }
    // Counts since the game was made, not since the last step. The priority and loop checks make
    // sure the sound was played the way a menu click should be.
    int clicks() const {
        int n = 0;
        for (const auto& c : g->audio().calls())
            if (c.name == "s_char_menu_click" && c.priority == 50 && !c.loop) ++n;
        return n;
    }
    // The hint appears once the message is complete, so tests also use it to tell that typing has
    // ended.
    bool hint_shown() const { return log->find("Press (B) to exit") != nullptr; }

    test::TempFolder data;  // outlives g, declared first
    std::unique_ptr<eng::Game> g;
    // Not owned: the renderer belongs to g and dies with it.
    TextLog* log = nullptr;
};

// "Hi!\nPick" has 8 characters, the line break one of them: complete in the 9th open frame.
constexpr int desk_length = 8;

// ---------------------------------------------------------------- typing and confirm

TEST_F(Hq, MessageTypesOneCharacterAFrameThenShowsRowsAndHint) {
    open(desk());
    step();
    ASSERT_NE(log->find(""), nullptr) << "the first open frame shows no character";
    EXPECT_FALSE(hint_shown());
    // Frame 1 shows 0 characters, so frame n shows n - 1. After 1 + 3 frames that is "Hi!", after
    // 4 more it is 7 characters, and the step after that completes all 8.
    step(3);
    EXPECT_NE(log->find("Hi!"), nullptr);
    step(desk_length - 4);
    EXPECT_NE(log->find("Hi!\nPic"), nullptr);
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(log->find("> Tea"), nullptr);
    step();
    const TextLog::Text* msg = log->find("Hi!\nPick");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->x, 40);
    EXPECT_EQ(msg->y, 30);
    EXPECT_TRUE(hint_shown());
    EXPECT_NE(log->find("> Tea"), nullptr);
}

TEST_F(Hq, ConfirmOnlyOnAFreshPressOnceTheMessageIsComplete) {
    struct Case {
        const char* name;
        // Counted from 1. The loop runs one frame fewer, then presses: for 8 it runs 7 frames and
        // presses in the 8th, where 7 of the 8 characters are shown and the press is refused. In
        // frame 9 the message is whole and the press counts.
        int press_in_open_frame;  // 1 = the frame the dialog opened
        bool held_after;          // key kept down for a while after the press
        int expect_confirms;
    };
    for (const Case& c : std::vector<Case>{
             {"the opening press, held through the typing", 1, true, 0},
             {"pressed while the last character is still missing", desk_length, false, 0},
             {"pressed in the first complete frame", desk_length + 1, false, 1},
             {"pressed later and held", desk_length + 5, true, 1},
         }) {
        SetUp();
        open(desk());
        step(c.press_in_open_frame - 1);
        down(eng::key::j);
        step();
        // Thirty frames reach well past the end of typing, so a key that confirmed by being held,
        // rather than freshly pressed, would raise the count here.
        if (c.held_after) step(30);
        up(eng::key::j);
        step(3);
        EXPECT_EQ(desk()->confirms, c.expect_confirms) << c.name;
    }
}

TEST_F(Hq, AnEmptyMessageStillIgnoresTheOpeningPress) {
    auto* sign = g->first<test_sign>();
    // With nothing to type the message is complete in the first open frame, so completeness alone
    // cannot hold back the press that opened the dialog.
    sign->say("");
    open(sign);
    tap({eng::key::j});
    EXPECT_EQ(sign->confirms, 0);
    EXPECT_TRUE(hint_shown());
    // The release is read in this frame; without it the second tap would not be a fresh press.
    step();
    tap({eng::key::j});
    EXPECT_EQ(sign->confirms, 1);
}

// ---------------------------------------------------------------- rows and cursor

TEST_F(Hq, SelectedRowIsYellowWithTheCursorOthersWhite) {
    open(desk());
    // The move is made in open frame 1, while typing. Eight more frames reach the 9th, where the
    // message is complete and the rows show.
    tap({eng::key::d});
    step(desk_length);
    ASSERT_TRUE(hint_shown());
    struct Want {
        const char* text;
        double x, y;
        eng::Color color;
    };
    // The hint is placed from the panel's corner: 160 left of 844 and 20 above the desk's y2 of
    // 180, so at 684, 160.
    for (const Want& w : std::vector<Want>{
             {"> Note", 220, 80, eng::colors::yellow},
             {"  Tea", 40, 80, eng::colors::white},
             {" Map", 420, 80, eng::colors::white},
             {"Press (B) to exit", 844 - 160, 180 - 20, eng::colors::white},
             {"Hi!\nPick", 40, 30, eng::colors::white},
         }) {
        const TextLog::Text* t = log->find(w.text);
        ASSERT_NE(t, nullptr) << w.text;
        EXPECT_EQ(t->layer, eng::Layer::gui) << w.text;
        EXPECT_EQ(t->x, w.x) << w.text;
        EXPECT_EQ(t->y, w.y) << w.text;
        EXPECT_EQ(t->color, w.color) << w.text;
    }
    // Each row is drawn in one of its two forms, not both on top of each other.
    EXPECT_EQ(log->find("> Tea"), nullptr);
    EXPECT_EQ(log->find("  Note"), nullptr);
    // the panel: one black fill at its corner, then its four edges
    int fills = 0, edges = 0;
    // Fills are matched by the panel's corner, but lines on the gui layer are counted wherever
    // they are, so a stray line would fail the test too.
    for (const auto& call : log->calls()) {
        if (call.layer != eng::Layer::gui) continue;
        if (call.what == "rect" && call.x == 20 && call.y == 20) ++fills;
        if (call.what == "line") ++edges;
    }
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(edges, 4);
}

TEST_F(Hq, SelectionWrapsLeftAndRight) {
    struct Case {
        const char* name;
        // An empty entry is a frame with no key. Keys sharing an entry are pressed together, and
        // each of them moves: right then left goes 0, 1, 0 and clicks twice.
        std::vector<std::vector<int>> frames;  // keys freshly pressed in each frame
        int expect_select;
        int expect_clicks;
    };
    // With three rows, moving right goes 0, 1, 2, 0 and moving left goes 0, 2, 1, 0. The wrapping
    // move clicks like the others.
    for (const Case& c : std::vector<Case>{
             {"right", {{eng::key::d}}, 1, 1},
             {"right past the last row wraps to the first",
              {{eng::key::d}, {eng::key::d}, {eng::key::d}},
              0,
              3},
             {"left from the first row wraps to the last", {{eng::key::a}}, 2, 1},
             {"left all the way round", {{eng::key::a}, {eng::key::a}, {eng::key::a}}, 0, 3},
             {"right then left in one frame", {{eng::key::d, eng::key::a}}, 0, 2},
             {"a move per fresh press only", {{eng::key::d}, {}, {}, {eng::key::d}}, 2, 2},
         }) {
        SetUp();
        open(desk());
        for (const auto& keys : c.frames) {
            tap(keys);
            step();  // released for a frame, so the next press is a fresh one
        }
        // moves taken while typing show once the rows appear
        step(desk_length + 1);
        EXPECT_EQ(desk()->select, c.expect_select) << c.name;
        EXPECT_EQ(clicks(), c.expect_clicks) << c.name;
        const std::string labels[] = {"> Tea", "> Note", "> Map"};
        EXPECT_NE(log->find(labels[c.expect_select]), nullptr) << c.name;
    }
}

TEST_F(Hq, HoldingAMoveKeyRepeatsNothing) {
    open(desk());
    down(eng::key::d);
    // The key goes down once and is not released, so frames 2 to 20 see it held and must neither
    // move nor click.
    step(20);
    EXPECT_EQ(desk()->select, 1);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Hq, PadButtonsMoveOnlyOnTheChosenPad) {
    struct Case {
        int padnum;
        int expect_select;
    };
    // The press comes from pad 0. It moves the cursor when pad 0 is chosen, and does nothing when
    // the choice is -99 or another pad, 3.
    for (const Case& c : std::vector<Case>{{0, 1}, {-99, 0}, {3, 0}}) {
        SetUp();
        // Has to follow SetUp, which resets the globals and would wipe the choice.
        global.game_padnum = c.padnum;
        g->input().queue(eng::InputEvent{eng::InputEvent::Type::pad_connect, 0, 0});
        open(desk());
        g->input().queue(eng::InputEvent{eng::InputEvent::Type::pad_down, global.Dkey_GP, 0});
        step(2);
        EXPECT_EQ(desk()->select, c.expect_select) << "pad " << c.padnum;
    }
}

TEST_F(Hq, LeftAndRightDoNothingInADialogWithoutRows) {
    auto* sign = g->first<test_sign>();
    open(sign);
    tap({eng::key::d});
    step();
    tap({eng::key::a});
    EXPECT_EQ(sign->select, 0);
    // A move that cannot happen makes no sound either.
    EXPECT_EQ(clicks(), 0);
}

// ---------------------------------------------------------------- closing and hand-back

TEST_F(Hq, BackKeyWhileTypingClosesAtOnceAndHandsControlBack) {
    test_desk* first = desk();
    player()->x = 30;  // outside its box, so the copy's facing is the one it was given
    first->image_xscale = -1;
    // Facing and depth get unusual values so that the copy can be seen to take them over instead
    // of starting from defaults.
    first->depth = 7;
    open(first);
    // The closed desk is freed, so its pointer must not be used afterwards. A handle can still be
    // asked, and gives null.
    eng::Handle old = first->handle();
    step(3);
    down(eng::key::k);
    down(eng::key::j);  // in the same frame: the close wins, the confirm is never read
    step();
    up(eng::key::k);
    up(eng::key::j);
    EXPECT_EQ(g->get(old), nullptr);
    test_desk* copy = desk();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->active, 0);
    EXPECT_EQ(copy->i, 0);
    EXPECT_EQ(copy->select, 0);
    EXPECT_EQ(copy->confirms, 0);
    EXPECT_EQ(copy->x, 100);
    EXPECT_EQ(copy->y, 112);
    EXPECT_EQ(copy->depth, 7);
    EXPECT_EQ(copy->image_xscale, -1);
    EXPECT_EQ(clicks(), 1);
    // From 15 the alarm runs down once a frame: 1 + 13 frames leave control off, and the 15th
    // gives it back.
    EXPECT_EQ(player()->alarm[4], 15);
    // the closed copy draws no panel
    step();
    EXPECT_EQ(log->find(""), nullptr);
    EXPECT_FALSE(hint_shown());
    step(13);
    EXPECT_EQ(global.c_controll, 0);
    step();
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_EQ(global.c_draw_gui, 1);
}

TEST_F(Hq, ReopenedDialogTypesAgainWithTheFirstRowSelected) {
    open(desk());
    tap({eng::key::d});
    step(desk_length);
    ASSERT_NE(log->find("> Note"), nullptr);
    tap({eng::key::k});
    step(15);
    // Fetched again on purpose: the first desk is gone and this is the copy that took its place.
    open(desk());
    step();
    EXPECT_NE(log->find(""), nullptr);
    EXPECT_FALSE(hint_shown());
    step(desk_length);
    EXPECT_NE(log->find("> Tea"), nullptr);
    EXPECT_EQ(desk()->select, 0);
}

// ---------------------------------------------------------------- sub-dialogs

TEST_F(Hq, SubDialogTakesItsOpenersPlace) {
    test_desk* d = desk();
    d->depth = 5;
    open(d);
    tap({eng::key::d});
    step(desk_length);
    tap({eng::key::j});
    // Reading d is still valid here, because an opener is suspended rather than destroyed while
    // its sub-dialog is up.
    ASSERT_EQ(d->confirms, 1);
    EXPECT_FALSE(d->eng::Instance::active()) << "the opener is suspended";
    auto notes = every<test_note>();
    ASSERT_EQ(notes.size(), 1u);
    test_note* note = notes[0];
    EXPECT_EQ(note->active, 1);
    // The opener is recorded by kind name, not by pointer.
    EXPECT_EQ(note->opener, "test_desk");
    EXPECT_EQ(note->x, d->x);
    EXPECT_EQ(note->depth, 5);
    EXPECT_EQ(note->image_xscale, d->image_xscale);
    step();
    EXPECT_NE(log->find(""), nullptr) << "the note types from its first character";
    EXPECT_EQ(log->find("Hi!\nPick"), nullptr);
    // the opening press was the opener's: the note needs a press of its own
    step(10);
    // "Noted." has 6 characters and is complete in the 7th frame. Eleven have passed, so a
    // leftover press would have had time to confirm.
    EXPECT_EQ(note->confirms, 0);
}

TEST_F(Hq, OnePressNeverClosesTwoDialogs) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // pressed together in the note
        // Zero means the keys go up right after the closing frame. With 40 the back key stays down
        // long after the desk is resumed, and the desk must not take that for a press of its own.
        int hold_frames;        // kept down afterwards
    };
    for (const Case& c : std::vector<Case>{
             {"back tapped", {eng::key::k}, 0},
             {"back held", {eng::key::k}, 40},
             {"back with confirm", {eng::key::k, eng::key::j}, 0},
             {"back with a move", {eng::key::k, eng::key::d}, 0},
         }) {
        SetUp();
        test_desk* d = desk();
        open(d);
        tap({eng::key::d});
        step(desk_length);
        tap({eng::key::j});
        // Long enough for the note to finish typing, so its confirm could act too and the case
        // with both keys really tests which one wins.
        step(10);
        ASSERT_EQ(every<test_note>().size(), 1u) << c.name;
        for (int k : c.keys) down(k);
        step();
        EXPECT_TRUE(every<test_note>().empty()) << c.name;
        EXPECT_TRUE(d->eng::Instance::active()) << c.name;
        // back at once, complete, with the row that opened the note
        EXPECT_NE(log->find("Hi!\nPick"), nullptr) << c.name;
        EXPECT_NE(log->find("> Note"), nullptr) << c.name;
        step(c.hold_frames);
        for (int k : c.keys) up(k);
        step(2);
        // The same instance has to come back, not a copy: closing a sub-dialog resumes its opener.
        ASSERT_EQ(desk(), d) << c.name;
        EXPECT_EQ(d->active, 1) << c.name;
        // Still row 1 and still one confirm: neither a move nor a confirm pressed together with
        // back reaches the desk.
        EXPECT_EQ(d->select, 1) << c.name;
        EXPECT_EQ(d->confirms, 1) << c.name;
        EXPECT_TRUE(every<test_note>().empty()) << c.name;
        EXPECT_EQ(player()->alarm[4], -1) << c.name << ": control stays with the dialogs";
        EXPECT_EQ(global.c_controll, 0) << c.name;
        // a fresh back press now closes the desk itself
        eng::Handle h = d->handle();
        // All keys have been up for two frames, so this press is fresh. With no opener left to go
        // back to, the alarm is set.
        tap({eng::key::k});
        EXPECT_EQ(g->get(h), nullptr) << c.name;
        EXPECT_EQ(player()->alarm[4], 15) << c.name;
    }
}

TEST_F(Hq, HandOverKeepsTheOpenerSuspendedUntilTheLastSubDialogCloses) {
    test_desk* d = desk();
    open(d);
    tap({eng::key::d});
    step(desk_length);
    tap({eng::key::j});
    step(8);
    // at() throws if no note opened, which fails the test instead of reading past the end.
    test_note* first = every<test_note>().at(0);
    tap({eng::key::j});  // the note's own confirm hands over
    auto notes = every<test_note>();
    ASSERT_EQ(notes.size(), 1u);
    // The old pointer is just compared, not followed: the note it named is gone.
    EXPECT_NE(notes[0], first);
    EXPECT_EQ(notes[0]->opener, "test_desk");
    EXPECT_FALSE(d->eng::Instance::active());
    step(8);
    tap({eng::key::k});
    EXPECT_TRUE(every<test_note>().empty());
    EXPECT_TRUE(d->eng::Instance::active());
    // The alarm was not started by the hand-over or by the last close, since the desk is still
    // open.
    EXPECT_EQ(player()->alarm[4], -1);
}

TEST_F(Hq, SubDialogWithNothingToGoBackToHandsControlBack) {
    // Created directly, so no dialog is suspended behind it. Unlike the desk it needs no open()
    // call to react to the back key.
    g->create("test_note", 60, 112);
    global.c_controll = 0;
    step(3);
    tap({eng::key::k});
    EXPECT_TRUE(every<test_note>().empty());
    EXPECT_EQ(player()->alarm[4], 15);
}

// ---------------------------------------------------------------- facing and pause

TEST_F(Hq, MembersTurnTowardAPlayerInsideTheirFacingBox) {
    // Player left of the member gives 1, to the right or at the same x gives -1. The desk's box
    // takes in 10 to either side but not 22, nor 40 below. The sign's takes in 25 left, 30 right
    // and 18 below, but not 28 below or 17 above.
    struct Case {
        const char* kind;
        double px, py;
        double expect_xscale;  // 7: untouched
    };
    // the desk stands at (100, 112) with the square box, the sign at (240, 112) with the wide one
    for (const Case& c : std::vector<Case>{
             {"test_desk", 90, 112, 1},
             {"test_desk", 110, 112, -1},
             {"test_desk", 100, 112, -1},
             {"test_desk", 122, 112, 7},
             {"test_desk", 100, 152, 7},
             {"test_sign", 215, 112, 1},
             {"test_sign", 270, 112, -1},
             {"test_sign", 240, 130, -1},
             {"test_sign", 240, 140, 7},
             {"test_sign", 240, 95, 7},
         }) {
        SetUp();
        eng::Instance* member = g->first<test_desk>();
        if (std::string(c.kind) == "test_sign") member = g->first<test_sign>();
        // Facing writes 1 or -1, so a 7 that survives the frame proves that nothing was written.
        member->image_xscale = 7;
        player()->x = c.px;
        player()->y = c.py;
        step();
        EXPECT_EQ(member->image_xscale, c.expect_xscale)
            << c.kind << " player at " << c.px << "," << c.py;
    }
}

TEST_F(Hq, PauseSuspendsAnOpenDialogWithItsState) {
    test_desk* d = desk();
    open(d);
    tap({eng::key::d});
    step(3);
    int typed = d->i;
    global.c_gamepause = 1;
    step();
    EXPECT_FALSE(d->eng::Instance::active());
    step(5);
    EXPECT_TRUE(log->texts.empty()) << "a suspended dialog draws nothing";
    global.c_gamepause = 0;
    // Clearing the flag does not wake what the pause suspended; the test has to do it.
    g->activate_all();
    step();
    // Exactly one more character: neither the frame that began the pause nor the five after it
    // moved the typing on.
    EXPECT_EQ(d->i, typed + 1);
    EXPECT_EQ(d->select, 1);
}

// ---------------------------------------------------------------- with the real soldier

/** A floor of blocks with the soldier standing under a desk. */
std::string desk_over_player_room() {
    // These must match the width and height written into the JSON below, as w * h cells are
    // emitted. Only the last row is filled with tile 1; it starts at y = 7 * 16 = 112, the height
    // at which both objects stand.
    const int w = 10, h = 8;
    std::string data;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            data += std::string(data.empty() ? "" : ",") + (r == h - 1 ? "1" : "0");
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"tilewidth":16,)"
           R"("tileheight":16,"width":10,"height":8,)"
           R"("tilesets":[{"firstgid":1,"name":"spr_block","tilecount":22,"tilewidth":16,)"
           R"("tileheight":16}],"layers":[{"type":"tilelayer","name":"ground","width":10,)"
           R"("height":8,"visible":true,"properties":[{"name":"instances","type":"string",)"
           R"("value":"block"}],"data":[)" +
           data +
           R"(]},{"type":"objectgroup","name":"instances","objects":[)"
           R"({"id":1,"type":"char","x":72,"y":112},)"
           R"({"id":2,"type":"test_box_desk","x":72,"y":112}]}]})";
}

/** The desk with a 16 x 16 box standing on its origin, so the soldier's talk line finds it. */
class test_box_desk final : public counting_dialog {
public:
    void on_create() override {
        Frame f;
        f.facing = Facing::square;
        setup(f);
        message = "Yes?";
        // Looked up by name while the desk is created, so the sprite must be in the store before
        // the room loads.
        mask = game().sprites().find("test_desk_box");
    }
};

TEST(HqWithSoldier, TalkOpensHoldingFireNeverConfirmsBackGivesControlBack) {
    test::TestGame tg(test::TestGame::Real{
        eng::System::windows, 1920, 1080, "",
        [](eng::Registry& r) { r.add<test_box_desk, menu_help>("test_box_desk"); }});
    eng::Sprite box;
    box.name = "test_desk_box";
    box.width = box.height = 16;
    // With the origin at the middle of the bottom edge, a desk at 72, 112 gets a box from x 64 to
    // 80 and y 96 to 112, right where the soldier stands.
    box.origin_x = 8;
    box.origin_y = 16;
    box.bbox_right = box.bbox_bottom = 16;
    box.frames.push_back(eng::Pixels{16, 16, std::vector<uint32_t>(256, 0xffffffffu)});
    tg->sprites().add(box);
    tg.load_room(desk_over_player_room());
    // Waits for the soldier to gain control. The limit of 400 frames turns an arrival that does
    // not end into a failure instead of a hang.
    for (int k = 0; k < 400 && global.c_controll == 0; ++k) tg.step();
    ASSERT_EQ(global.c_controll, 1) << "the arrival never handed control over";
    auto* desk = tg->first<test_box_desk>();
    ASSERT_NE(desk, nullptr);
    auto key = [&](eng::InputEvent::Type t, int code) {
        tg->input().queue(eng::InputEvent{t, code});
    };

    key(eng::InputEvent::Type::key_down, eng::key::j);
    tg.step();
    ASSERT_EQ(desk->active, 1);
    EXPECT_EQ(global.c_controll, 0);
    EXPECT_EQ(global.c_draw_gui, 0);
    // "Yes?" is complete in the 5th open frame, so for most of these frames a held key could have
    // confirmed if holding were enough.
    tg.step(30);  // fire still held: the opening press, not a confirm
    EXPECT_EQ(desk->confirms, 0);
    key(eng::InputEvent::Type::key_up, eng::key::j);
    tg.step();

    const eng::Handle desk_handle = desk->handle();  // freed once it closes
    key(eng::InputEvent::Type::key_down, eng::key::k);
    tg.step();
    key(eng::InputEvent::Type::key_up, eng::key::k);
    EXPECT_EQ(tg->get(desk_handle), nullptr);
    auto* copy = tg->first<test_box_desk>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->active, 0);
    tg.step(14);
    EXPECT_EQ(global.c_controll, 0);
    tg.step();
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_EQ(global.c_draw_gui, 1);
}

}  // namespace
