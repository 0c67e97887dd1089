#pragma once
// The real game entered straight into a menu room over a save store of the test's
// choosing, with the pointer moves, touches and counts the menu tests share.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/save/protected_store.h"
#include "engine/services/settings.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace test {

using StoreMap = eng::ProtectedStore::Map;

inline eng::Settings game_settings() {
    return eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini");
}

inline std::string save_secret() {
    return game_settings().get("save", "key", "");
}

/** A fresh data folder of this process's own, removed at exit. */
inline std::filesystem::path new_data_dir() {
    static std::deque<TempFolder> folders;  // a deque never moves what it holds
    return folders.emplace_back().path();
}

inline void write_store(const std::filesystem::path& dir, const StoreMap& map) {
    ASSERT_TRUE(eng::ProtectedStore::save((dir / "gdata.pnm").string(), map, save_secret()));
}

inline StoreMap read_store(const std::filesystem::path& dir) {
    auto r = eng::ProtectedStore::read((dir / "gdata.pnm").string(), save_secret());
    EXPECT_EQ(r.status, eng::ProtectedStore::Status::ok) << r.message;
    return r.map;
}

struct MenuRoom {
    using Ev = eng::InputEvent::Type;

    MenuRoom(const StoreMap& store, eng::System sys, int dw, int dh, const std::string& room)
        : dir(new_data_dir()), tg(make(dir, store, sys, dw, dh)) {
        tg.load_room(room);
    }
    static TestGame::Real make(const std::filesystem::path& dir, const StoreMap& store,
                               eng::System sys, int dw, int dh) {
        if (!store.empty()) write_store(dir, store);
        return TestGame::Real{sys, dw, dh, dir.string(), {}};
    }

    /** A room point on the GUI layer. */
    std::pair<double, double> gui_of(double rx, double ry) {
        const eng::View& v = tg->view();
        double scale = static_cast<double>(tg->gui_width()) / v.width;
        return {(rx - v.x) * scale, (ry - v.y) * scale};
    }
    /** The mouse moved to a room point (entering whatever lies there). */
    void hover(double rx, double ry) {
        auto [gx, gy] = gui_of(rx, ry);
        tg->input().queue(eng::InputEvent{Ev::mouse_move, 0, -1, gx, gy});
        tg.step();
    }
    /** The mouse pressed over a room point, one frame. */
    void mouse_press(double rx, double ry) {
        auto [gx, gy] = gui_of(rx, ry);
        tg->input().queue(eng::InputEvent{Ev::mouse_down, 0, -1, gx, gy});
        tg.step();
    }
    /** The mouse released over a room point, one frame. */
    void mouse_release(double rx, double ry) {
        auto [gx, gy] = gui_of(rx, ry);
        tg->input().queue(eng::InputEvent{Ev::mouse_up, 0, -1, gx, gy});
        tg.step();
    }
    /** The mouse pressed and released at a room point. */
    void click(double rx, double ry) {
        mouse_press(rx, ry);
        mouse_release(rx, ry);
    }
    void click_on(const eng::Instance& i) {
        eng::Box b = i.bbox();
        click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    /** A finger down and up again at a GUI point. */
    void touch(double gx, double gy) {
        tg->input().queue(eng::InputEvent{Ev::touch_down, 0, 1, gx, gy});
        tg.step();
        tg->input().queue(eng::InputEvent{Ev::touch_up, 0, 1, gx, gy});
        tg.step();
    }
    std::optional<eng::Input::VirtualKey> key_with(int code) {
        for (const auto& k : tg->input().virtual_keys())
            if (k.code == code) return k;
        return std::nullopt;
    }
    /** Touches the middle of the first touch key that presses code. */
    void touch_key(int code) {
        auto k = key_with(code);
        ASSERT_TRUE(k) << "no touch key for code " << code;
        touch((k->x1 + k->x2) / 2, (k->y1 + k->y2) / 2);
    }

    /** The one live instance of a kind, active or not. */
    template <class K>
    K* find() {
        for (eng::Instance* i : tg->ordered())
            if (i->alive() && i->is<K>()) return static_cast<K*>(i);
        return nullptr;
    }
    /** The live instance of exactly that kind name (variants share a class). */
    eng::Instance* named(const std::string& kind) {
        for (eng::Instance* i : tg->ordered())
            if (i->alive() && i->kind_name() == kind) return i;
        return nullptr;
    }
    template <class K>
    int live() {
        int n = 0;
        for (eng::Instance* i : tg->ordered()) n += i->alive() && i->is<K>();
        return n;
    }
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : tg->audio().calls()) n += c.name == name;
        return n;
    }

    std::filesystem::path dir;
    TestGame tg;
};

}  // namespace test
