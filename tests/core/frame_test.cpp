// The frame's contract: phase order, creation order, alarms, activation,
// deferred destruction and handles, animation end, rooms.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace {

std::vector<std::string> g_log;

/** Logs every hook it gets, tagged with its name. */
class logger : public eng::Instance {
public:
    std::string tag = "L";
    void on_create() override { log("create"); }
    void on_game_start() override { log("game_start"); }
    void on_room_start() override { log("room_start"); }
    void on_begin_step() override { log("begin"); }
    void on_alarm(int n) override { log("alarm" + std::to_string(n)); }
    void on_step() override { log("step"); }
    void on_end_step() override { log("end"); }
    void on_animation_end() override { log("anim_end"); }
    void on_draw() override { log("draw"); }
    void on_draw_end() override { log("draw_end"); }
    void on_draw_gui() override { log("gui"); }
    void on_frame_end() override { log("frame_end"); }
    void on_destroy() override { log("destroy"); }
    void on_async(const eng::AsyncEvent& e) override { log("async" + std::to_string(e.id)); }
    void fields(eng::FieldVisitor& v) override { v("tag", tag); }
    void log(const std::string& what) { g_log.push_back(tag + ":" + what); }
};

/** A child that keeps its parent's hooks but replaces the create event. */
class logger_child : public logger {
public:
    void on_create() override { log("child_create"); }
};

/** A child that runs its parent's create event explicitly. */
class logger_inherits : public logger {
public:
    void on_create() override {
        logger::on_create();
        log("inherits_create");
    }
};

/** Spawns a logger in its step; the newcomer must wait for the next frame. */
class spawner : public eng::Instance {
public:
    void on_step() override {
        if (!done) {
            auto* l = game().create<logger>(0, 0);
            l->tag = "N";
            done = true;
        }
    }
    bool done = false;
};

/** Overrides no hook: the frame passes it by, but its alarms still count. */
class plain : public eng::Instance {};

/** At its animation's end, wakes one instance, puts another to sleep and starts a third. */
class waker : public eng::Instance {
public:
    eng::Instance* wake = nullptr;
    eng::Instance* sleep = nullptr;
    eng::Instance* start = nullptr;
    void on_animation_end() override {
        game().activate(*wake);
        game().deactivate(*sleep);
        start->image_speed = 1;
    }
};

void register_kinds(eng::Registry& r) {
    r.add<logger>("logger");
    r.add<plain>("plain");
    r.add<waker>("waker");
    r.add<logger_child, logger>("logger_child");
    r.add<logger_inherits, logger>("logger_inherits");
    r.add<spawner>("spawner");
}

/** A white 4 x 4 sprite with the given number of frames. */
eng::Sprite white_sprite(const std::string& name, int frames) {
    eng::Sprite s;
    s.name = name;
    s.width = s.height = 4;
    s.frames.resize(static_cast<size_t>(frames),
                    eng::Pixels{4, 4, std::vector<uint32_t>(16, 0xffffffff)});
    return s;
}

std::vector<std::string> take_log() {
    std::vector<std::string> out;
    out.swap(g_log);
    return out;
}

std::string obj(int id, const std::string& kind, int x, int y, const std::string& tag) {
    return R"({"id":)" + std::to_string(id) + R"(,"type":")" + kind + R"(","x":)" +
           std::to_string(x) + R"(,"y":)" + std::to_string(y) +
           R"(,"properties":[{"name":"tag","type":"string","value":")" + tag + R"("}]})";
}

TEST(Frame, PhasesRunInOrderAndInCreationOrder) {
    test::TestGame tg(register_kinds);
    tg.load_room(test::tiny_room_json(
        320, 160, "[" + obj(1, "logger", 0, 0, "A") + "," + obj(2, "logger", 0, 0, "B") + "]"));
    // create events run with the default tag (properties are set after create)
    EXPECT_EQ(take_log(),
              (std::vector<std::string>{"L:create", "L:create", "A:game_start", "B:game_start",
                                        "A:room_start", "B:room_start"}));
    eng::AsyncEvent done;
    done.type = eng::AsyncEvent::Type::download;
    done.id = 7;
    tg->post_async(done);
    tg.step();
    EXPECT_EQ(take_log(), (std::vector<std::string>{"A:async7", "B:async7", "A:begin", "B:begin",
                                                    "A:step", "B:step", "A:end", "B:end", "A:draw",
                                                    "B:draw", "A:draw_end", "B:draw_end", "A:gui",
                                                    "B:gui", "A:frame_end", "B:frame_end"}));
}

TEST(Frame, ParentCreateRunsOnlyWhenCalled) {
    test::TestGame tg(register_kinds);
    tg.empty_room();
    take_log();
    tg->create<logger_child>(0, 0);
    tg->create<logger_inherits>(0, 0);
    EXPECT_EQ(take_log(),
              (std::vector<std::string>{"L:child_create", "L:create", "L:inherits_create"}));
    // the other hooks are inherited
    tg.step();
    auto log = take_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "L:step"), 2);
}

TEST(Frame, InstanceCreatedMidFrameJoinsNextFrame) {
    test::TestGame tg(register_kinds);
    tg.empty_room();
    tg->create<spawner>(0, 0);
    take_log();
    tg.step();
    // its create runs at once, but no phase of this frame reaches it
    EXPECT_EQ(take_log(), (std::vector<std::string>{"L:create"}));
    tg.step();
    auto log = take_log();
    EXPECT_EQ(log.front(), "N:begin");
    EXPECT_NE(std::find(log.begin(), log.end(), "N:gui"), log.end());
}

TEST(Frame, AlarmsCountFramesAndFireOnce) {
    struct Case {
        int set_to;
        int fires_on_frame;  // 0 = never
    };
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 0}, Case{-1, 0}}) {
        test::TestGame tg(register_kinds);
        tg.empty_room();
        auto* l = tg->create<logger>(0, 0);
        l->alarm[4] = c.set_to;
        take_log();
        int fired_on = 0;
        for (int f = 1; f <= 5; ++f) {
            tg.step();
            auto log = take_log();
            if (std::find(log.begin(), log.end(), "L:alarm4") != log.end()) {
                EXPECT_EQ(fired_on, 0) << "fired twice";
                fired_on = f;
            }
        }
        EXPECT_EQ(fired_on, c.fires_on_frame) << "alarm set to " << c.set_to;
        EXPECT_EQ(l->alarm[4], -1);
    }
}

// A kind with no alarm event still has counters other code can read: they keep counting.
TEST(Frame, AlarmsOfAKindWithoutAlarmEventStillCountDown) {
    test::TestGame tg(register_kinds);
    tg.empty_room();
    auto* p = tg->create<plain>(0, 0);
    p->alarm[2] = 3;
    p->alarm[11] = 1;
    std::vector<std::array<int, 2>> seen;
    for (int f = 0; f < 4; ++f) {
        tg.step();
        seen.push_back({p->alarm[2], p->alarm[11]});
    }
    EXPECT_EQ(seen, (std::vector<std::array<int, 2>>{{2, -1}, {1, -1}, {-1, -1}, {-1, -1}}));
}

// The step order by group is kept between frames; a group changed in one frame, or a
// newcomer, takes its place from the next.
TEST(Frame, StepGroupsChangedAtRunTimeReorderTheNextStep) {
    test::TestGame tg(register_kinds);
    tg.empty_room();
    std::vector<logger*> made;
    for (const char* tag : {"A", "B", "C"}) {
        made.push_back(tg->create<logger>(0, 0));
        made.back()->tag = tag;
    }
    auto steps = [&] {
        take_log();
        tg.step();
        std::string order;
        for (const std::string& line : take_log())
            if (line.ends_with(":step")) order += line.substr(0, line.find(':'));
        return order;
    };
    EXPECT_EQ(steps(), "ABC");
    made[2]->step_group = -1;
    EXPECT_EQ(steps(), "CAB");
    EXPECT_EQ(steps(), "CAB");
    auto* d = tg->create<logger>(0, 0);
    d->tag = "D";
    d->step_group = -2;
    made[2]->step_group = 0;
    EXPECT_EQ(steps(), "DABC");
    made[0]->destroy();
    EXPECT_EQ(steps(), "DBC");
}

TEST(Frame, AlarmFiresBetweenBeginStepAndStep) {
    test::TestGame tg(register_kinds);
    tg.empty_room();
    auto* l = tg->create<logger>(0, 0);
    l->alarm[0] = 1;
    take_log();
    tg.step();
    auto log = take_log();
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"L:begin", "L:alarm0", "L:step"}));
}

TEST(Frame, DeactivatedInstanceGetsNothingAndKeepsItsState) {
    test::TestGame tg(register_kinds);
    tg.empty_room();
    auto* a = tg->create<logger>(10, 10);
    a->tag = "A";
    auto* b = tg->create<logger>(10, 10);
    b->tag = "B";
    a->alarm[2] = 2;
    tg->deactivate_all_except(b);
    take_log();
    tg.step(5);
    for (const std::string& line : take_log()) EXPECT_EQ(line.substr(0, 2), "B:");
    EXPECT_EQ(a->alarm[2], 2);
    EXPECT_EQ(tg->count<logger>(), 1);  // queries skip the inactive
    tg->activate_all();
    tg.step(2);
    auto log = take_log();
    EXPECT_NE(std::find(log.begin(), log.end(), "A:alarm2"), log.end());
    EXPECT_EQ(tg->count<logger>(), 2);

    tg->deactivate_kind(tg->registry().of<logger>());
    EXPECT_EQ(tg->count<logger>(), 0);
    tg->activate_kind(tg->registry().of<logger>());
    EXPECT_EQ(tg->count<logger>(), 2);
}

/** Destroys itself in its step and then keeps using its own fields. */
class self_destroyer : public eng::Instance {
public:
    void on_step() override {
        destroy();
        after = static_cast<int>(x) + 1;  // still valid memory until the phase ends
        seen_alive = alive();
    }
    int after = 0;
    bool seen_alive = true;
};

TEST(Frame, DestructionIsDeferredAndHandlesGoNull) {
    test::TestGame tg([](eng::Registry& r) {
        register_kinds(r);
        r.add<self_destroyer>("self_destroyer");
    });
    tg.empty_room();
    auto* d = tg->create<self_destroyer>(41, 0);
    auto* l = tg->create<logger>(0, 0);
    eng::Handle hd = d->handle(), hl = l->handle();
    EXPECT_EQ(tg->get(hd), d);
    take_log();
    tg.step();
    EXPECT_EQ(tg->get(hd), nullptr);
    EXPECT_EQ(tg->get(hl), l);
    // a new instance may reuse the slot; the old handle must still miss it
    auto* again = tg->create<logger>(0, 0);
    EXPECT_EQ(tg->get(hd), nullptr);
    EXPECT_EQ(tg->get<logger>(again->handle()), again);
    EXPECT_EQ(tg->get<self_destroyer>(again->handle()), nullptr);

    l->destroy();
    auto log = take_log();
    EXPECT_EQ(log.back(), "L:destroy");
    EXPECT_EQ(tg->get(hl), nullptr);
    EXPECT_EQ(tg->count<logger>(), 1);
}

TEST(Frame, AnimationEndAtEitherEnd) {
    test::TestGame tg(register_kinds);
    tg->sprites().add(white_sprite("spr_four", 4));
    tg.empty_room();
    struct Case {
        double speed;
        double start;
        int ends_in_frames;  // frames until the first animation end
    };
    for (Case c : {Case{1, 0, 4}, Case{0.5, 0, 8}, Case{-1, 3, 4}, Case{-0.5, 0.4, 1}}) {
        auto* l = tg->create<logger>(0, 0);
        l->sprite = tg->sprites().find("spr_four");
        l->image_speed = c.speed;
        l->image_index = c.start;
        take_log();
        int ended = 0;
        for (int f = 1; f <= 10 && !ended; ++f) {
            tg.step();
            auto log = take_log();
            if (std::find(log.begin(), log.end(), "L:anim_end") != log.end()) ended = f;
        }
        EXPECT_EQ(ended, c.ends_in_frames) << "speed " << c.speed << " from " << c.start;
        EXPECT_GE(l->image_index, 0);
        EXPECT_LT(l->image_index, 4);
        l->destroy();
    }
}

// The animation phase takes the instances active as it begins: one woken by an earlier
// animation-end event waits for the next frame, one put to sleep by it is passed by, and a
// change to one still to come shows at its turn.
TEST(Frame, AnimationPhaseTakesWhoWasActiveAsItBegan) {
    test::TestGame tg(register_kinds);
    const eng::Sprite* two = tg->sprites().add(white_sprite("spr_two", 2));
    tg.empty_room();
    auto* before = tg->create<plain>(0, 0);
    auto* w = tg->create<waker>(0, 0);
    auto* woken = tg->create<plain>(0, 0);
    auto* slept = tg->create<plain>(0, 0);
    auto* started = tg->create<plain>(0, 0);
    for (eng::Instance* i : std::initializer_list<eng::Instance*>{before, w, woken, slept, started})
        i->sprite = two;
    w->image_index = 1.5;  // ends in the first frame
    w->wake = woken;
    w->sleep = slept;
    w->start = started;
    started->image_speed = 0;
    tg->deactivate(*woken);
    tg.step();
    EXPECT_EQ(before->image_index, 1);
    EXPECT_EQ(woken->image_index, 0);
    EXPECT_EQ(slept->image_index, 0);
    EXPECT_EQ(started->image_index, 1);
    tg.step();
    EXPECT_EQ(woken->image_index, 1);
    EXPECT_EQ(slept->image_index, 0);
}

TEST(Frame, DrawByDepthLargerFirstAndHiddenSkipsOnlyDrawing) {
    test::TestGame tg(register_kinds);
    tg.empty_room();
    auto* front = tg->create<logger>(0, 0);
    front->tag = "F";
    front->depth = -10;
    auto* back = tg->create<logger>(0, 0);
    back->tag = "K";
    back->depth = 50;
    auto* hidden = tg->create<logger>(0, 0);
    hidden->tag = "H";
    hidden->visible = false;
    take_log();
    tg.step();
    auto log = take_log();
    std::vector<std::string> draws;
    for (auto& s : log)
        if (s.ends_with(":draw")) draws.push_back(s);
    EXPECT_EQ(draws, (std::vector<std::string>{"K:draw", "F:draw"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "H:step"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "H:gui"), log.end());
    // the frame's end is no drawing: a hidden instance gets it too
    EXPECT_NE(std::find(log.begin(), log.end(), "H:frame_end"), log.end());
}

// An instance that only draws its sprite draws nothing outside the view; one with its own
// draw event is asked to draw wherever it is.
TEST(Frame, OffViewPlainSpritesAreLeftOutButDrawEventsRunAnywhere) {
    test::TestGame tg(register_kinds);
    const eng::Sprite* spr = tg->sprites().add(white_sprite("dot", 1));
    tg.empty_room(4000, 320);
    auto* near = tg->create<plain>(10, 10);
    auto* far = tg->create<plain>(3000, 10);
    auto* edge = tg->create<plain>(-3, 10);  // three of its four columns outside
    auto* far_logger = tg->create<logger>(3000, 10);
    far_logger->tag = "far";
    for (eng::Instance* i : std::initializer_list<eng::Instance*>{near, far, edge, far_logger})
        i->sprite = spr;
    take_log();
    tg.renderer().clear_calls();
    tg.step();
    std::vector<double> drawn_at;
    for (const auto& c : tg.renderer().calls())
        if (c.what == "sprite:dot:0") drawn_at.push_back(c.x);
    EXPECT_EQ(drawn_at, (std::vector<double>{10, -3}));
    auto log = take_log();
    EXPECT_NE(std::find(log.begin(), log.end(), "far:draw"), log.end());
    // moved into the view, it is drawn in the next frame
    far->x = 50;
    tg.renderer().clear_calls();
    tg.step();
    drawn_at.clear();
    for (const auto& c : tg.renderer().calls())
        if (c.what == "sprite:dot:0") drawn_at.push_back(c.x);
    EXPECT_EQ(drawn_at, (std::vector<double>{10, 50, -3}));
}

// Equal depths draw in creation order, on the GUI too, however many depths a room uses,
// and a depth changed in one frame takes effect in the next.
TEST(Frame, EqualDepthsDrawInCreationOrderWithFewOrManyDepths) {
    for (int distinct : {3, 40}) {
        test::TestGame tg(register_kinds);
        tg.empty_room();
        std::vector<logger*> made;
        for (int i = 0; i < 60; ++i) {
            auto* l = tg->create<logger>(0, 0);
            l->tag = "i" + std::to_string(i);
            l->depth = (i * 7) % distinct - distinct / 2;
            made.push_back(l);
        }
        for (int frame = 0; frame < 2; ++frame) {
            std::vector<logger*> want = made;
            std::stable_sort(want.begin(), want.end(),
                             [](const logger* a, const logger* b) { return a->depth > b->depth; });
            take_log();
            tg.step();
            std::vector<std::string> draws, guis, want_draws, want_guis;
            for (auto& line : take_log()) {
                if (line.ends_with(":draw")) draws.push_back(line);
                if (line.ends_with(":gui")) guis.push_back(line);
            }
            for (const logger* l : want) {
                want_draws.push_back(l->tag + ":draw");
                want_guis.push_back(l->tag + ":gui");
            }
            EXPECT_EQ(draws, want_draws) << distinct << " depths, frame " << frame;
            EXPECT_EQ(guis, want_guis) << distinct << " depths, frame " << frame;
            made[5]->depth = 1000;  // to the back from the next frame
            made[50]->depth = -1000;
        }
    }
}

TEST(Rooms, UnknownRoomChangesNothingAndIsLogged) {
    test::TestGame tg(register_kinds);
    tg.load_room("room_a");
    EXPECT_FALSE(tg->goto_room("no_such_room"));
    EXPECT_FALSE(tg->goto_room(99));
    tg.step();
    EXPECT_EQ(tg->room_name(), "room_a");
    ASSERT_GE(tg->debug_lines().size(), 2u);
    EXPECT_NE(tg->debug_lines()[0].find("no_such_room"), std::string::npos);
}

TEST(Rooms, ChangeHappensAtFrameEndAndRestartGameDeliversGameStartAgain) {
    test::TestGame tg(register_kinds);
    tg.load_room("room_a");  // first in the order, holds one logger "A"
    take_log();
    ASSERT_TRUE(tg->goto_room(1));  // room_b
    tg.step();
    EXPECT_EQ(tg->room_name(), "room_b");
    auto log = take_log();
    // the old room's instances were not destroyed with their destroy event
    EXPECT_EQ(std::find(log.begin(), log.end(), "A:destroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "B:room_start"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "B:game_start"), log.end());
    tg.step();
    take_log();
    tg->restart_game();
    tg.step();
    EXPECT_EQ(tg->room_name(), "room_a");
    log = take_log();
    EXPECT_NE(std::find(log.begin(), log.end(), "A:game_start"), log.end());
}

TEST(Rooms, MalformedRoomIsNotEntered) {
    test::TestGame tg(register_kinds);
    tg.load_room("room_a");
    struct Case {
        std::string objects;
        std::string reason;
    };
    for (
        const Case& c : std::vector<Case>{
            {R"([{"id":5,"type":"no_kind","x":0,"y":0}])", "object 5: unknown kind no_kind"},
            {R"([{"id":6,"type":"logger","x":0,"y":0,"properties":[{"name":"tag","type":"int","value":3}]}])",
             "object 6: wrong property type: tag"},
            {R"([{"id":7,"type":"logger","x":0,"y":0,"properties":[{"name":"nope","type":"int","value":3}]}])",
             "object 7: unknown property nope"},
        }) {
        try {
            tg.load_room(test::tiny_room_json(64, 64, c.objects));
            ADD_FAILURE() << "entered a bad room: " << c.reason;
        } catch (const eng::RoomError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(".tmj"), std::string::npos) << e.what();
        }
        EXPECT_EQ(tg->room_name(), "room_a");
    }
}

TEST(Registry, ParentsAndFamilies) {
    test::TestGame tg(register_kinds);
    const auto& reg = tg->registry();
    EXPECT_TRUE(reg.of<logger_child>().is_a(reg.of<logger>()));
    EXPECT_FALSE(reg.of<logger>().is_a(reg.of<logger_child>()));
    EXPECT_EQ(reg.find("logger_child")->parent, &reg.of<logger>());
    tg.empty_room();
    tg->create<logger>(0, 0);
    tg->create<logger_child>(0, 0);
    tg->create<spawner>(0, 0);
    EXPECT_EQ(tg->count<logger>(), 2);  // the family includes the child
    EXPECT_EQ(tg->count<logger_child>(), 1);
}

}  // namespace

namespace {

TEST(Rooms, TileLayerCanPlaceOneInstancePerTile) {
    test::TestGame tg(register_kinds);
    eng::Sprite s;
    s.name = "spr_ground";
    s.width = s.height = 16;
    s.bbox_right = s.bbox_bottom = 16;
    s.frames.resize(3, eng::Pixels{16, 16, std::vector<uint32_t>(256, 0xffffffff)});
    tg->sprites().add(s);
    std::string map = R"({"type":"map","orientation":"orthogonal","infinite":false,"tilewidth":16,
      "tileheight":16,"width":3,"height":2,
      "tilesets":[{"firstgid":1,"name":"spr_ground","tilecount":3}],
      "layers":[{"type":"tilelayer","name":"ground","width":3,"height":2,"data":[0,0,3,1,2,0],
                 "properties":[{"name":"instances","type":"string","value":"logger"},
                               {"name":"depth","type":"int","value":40}]},
                {"type":"objectgroup","name":"instances","objects":[
                  {"id":9,"type":"logger","x":1,"y":1,"properties":[{"name":"tag","type":"string","value":"P"}]}]}]})";
    take_log();
    tg.load_room(map);
    auto tiles = tg->all<logger>();
    ASSERT_EQ(tiles.size(), 4u);  // three tiles, then the placed one
    struct Want {
        double x, y;
        int frame;
    };
    std::vector<Want> want{{32, 0, 2}, {0, 16, 0}, {16, 16, 1}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(tiles[i]->x, want[i].x);
        EXPECT_EQ(tiles[i]->y, want[i].y);
        EXPECT_EQ(tiles[i]->frame(), want[i].frame);
        EXPECT_EQ(tiles[i]->depth, 40);
        EXPECT_EQ(tiles[i]->sprite->name, "spr_ground");
    }
    EXPECT_EQ(tiles[3]->tag, "P");
    // the layer is drawn through its instances (loggers draw nothing), never as scenery too
    tg.step();
    int sprite_calls = 0;
    for (const auto& c : tg.renderer().calls())
        if (c.what.rfind("sprite:spr_ground", 0) == 0) ++sprite_calls;
    EXPECT_EQ(sprite_calls, 0);
}

}  // namespace
