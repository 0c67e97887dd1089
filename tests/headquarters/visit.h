#pragma once
// A visit to one headquarters member through the real soldier: he stands under it on a
// strip of ground, opens it with the fire key, waits for the message and presses keys.
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/headquarters/menu_help.h"
#include "game/startup/save_store.h"
#include "support/test_game.h"

namespace hq_test {

inline constexpr int stand_x = 64;
inline constexpr int floor_y = 128;

/** A strip of ground with the soldier and the given kinds standing on it at stand_x. */
inline std::string strip_room(const std::vector<std::string>& kinds) {
    const int w = 20, h = 10;
    std::string tiles;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            tiles += std::string(tiles.empty() ? "" : ",") + (row >= 8 ? "1" : "0");
    const std::string at =
        R"(,"x":)" + std::to_string(stand_x) + R"(,"y":)" + std::to_string(floor_y) + "}";
    std::string objects = R"({"id":1,"type":"char")" + at;
    int id = 2;
    for (const std::string& k : kinds)
        objects += R"(,{"id":)" + std::to_string(id++) + R"(,"type":")" + k + "\"" + at;
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"tilewidth":16,"tileheight":16,"tilesets":[{"firstgid":1,"name":"spr_block",)"
           R"("tilecount":240,"tilewidth":16,"tileheight":16}],"layers":[{"id":1,"name":"ground",)"
           R"("type":"tilelayer","width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) + R"(,"data":[)" + tiles +
           R"(],"properties":[{"name":"instances","type":"string","value":"block"}]},)"
           R"({"id":2,"name":"instances","type":"objectgroup","objects":[)" +
           objects + "]}]}";
}

struct VisitOptions {
    std::string data_dir;  // empty: a fresh folder
    eng::System system = eng::System::windows;
    eng::Date date{2026, 3, 14};
};

class Visit {
public:
    using Options = VisitOptions;

    explicit Visit(const std::vector<std::string>& kinds, const Options& o = Options{})
        : tg(test::TestGame::Real{o.system, 1920, 1080, o.data_dir, {}}) {
        tg->set_date(o.date);
        tg.load_room(strip_room(kinds));
        for (int k = 0; k < 300 && global.c_controll != 1; ++k) tg.step();
    }

    game::SaveStore& store() { return game::save_store(); }

    /** The live members of a kind, by its name. */
    std::vector<menu_help*> members(const std::string& kind) {
        std::vector<menu_help*> out;
        for (eng::Instance* i : tg->ordered())
            if (i->alive() && i->kind_name() == kind) out.push_back(static_cast<menu_help*>(i));
        return out;
    }
    /** The one live member of a kind, suspended or not; null when there is not exactly one. */
    menu_help* member(const std::string& kind) {
        auto all = members(kind);
        return all.size() == 1 ? all.front() : nullptr;
    }
    template <class T>
    T* member_as(const std::string& kind) {
        return dynamic_cast<T*>(member(kind));
    }

    void key(int code, bool down) {
        eng::InputEvent e{};
        e.type = down ? eng::InputEvent::Type::key_down : eng::InputEvent::Type::key_up;
        e.code = code;
        tg->input().queue(e);
    }
    void tap(int code) {
        key(code, true);
        tg.step();
        key(code, false);
        tg.step();
    }
    /** Enough frames for the longest message of the headquarters to be typed out. */
    void wait_typed() { tg.step(300); }
    /** The talk test under the soldier, then the message typed; sounds counted from here. */
    void open_and_wait() {
        tap(global.Jkey);
        wait_typed();
        mark();
    }
    void mark() { mark_ = tg->audio().calls().size(); }
    void confirm() { tap(global.Jkey); }
    void back() { tap(global.Kkey); }
    void right() { tap(global.Dkey); }
    void left() { tap(global.Akey); }

    /** Plays of a sound since mark(), at the given priority. */
    int sounds(const std::string& name, int priority = 50) {
        int n = 0;
        const auto& calls = tg->audio().calls();
        for (std::size_t k = mark_; k < calls.size(); ++k)
            if (calls[k].name == name && calls[k].priority == priority && !calls[k].loop) ++n;
        return n;
    }
    int clicks() { return sounds("s_char_menu_click"); }
    /** Every sound played since mark(). */
    std::size_t all_sounds() { return tg->audio().calls().size() - mark_; }

    /** The addresses opened since the visit began. */
    std::vector<std::string> links() {
        std::vector<std::string> out;
        for (const eng::ServiceCall& c : tg->service_calls())
            if (c.service == "link" && !c.args.empty()) out.push_back(c.args[0]);
        return out;
    }

    struct Shown {
        bool found = false;
        double x = 0, y = 0;
    };
    /** Where the next frame draws a GUI text. */
    Shown shown(const std::string& text) {
        tg.renderer().clear_calls();
        tg.step();
        for (const auto& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui && c.what == "text:" + text) return {true, c.x, c.y};
        return {};
    }
    bool showed(const std::string& text) { return shown(text).found; }

    test::TestGame tg;

private:
    std::size_t mark_ = 0;
};

}  // namespace hq_test
