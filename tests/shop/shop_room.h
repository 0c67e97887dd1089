#pragma once
// The real game entered straight into the shop room, with a save store of the
// test's choosing, and the pointer moves that drive its buttons.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/protected_store.h"
#include "engine/services/settings.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace shop_test {

namespace fs = std::filesystem;
using Map = eng::ProtectedStore::Map;

inline eng::Settings settings() {
    return eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini");
}

/** A fresh data folder of this process's own, removed at exit. */
inline fs::path new_data_dir() {
    static std::deque<test::TempFolder> folders;  // a deque never moves what it holds
    return folders.emplace_back().path();
}

inline void write_store(const fs::path& dir, const Map& map) {
    ASSERT_TRUE(eng::ProtectedStore::save((dir / "gdata.pnm").string(), map,
                                          settings().get("save", "key", "")));
}

inline Map read_store(const fs::path& dir) {
    auto r =
        eng::ProtectedStore::read((dir / "gdata.pnm").string(), settings().get("save", "key", ""));
    EXPECT_EQ(r.status, eng::ProtectedStore::Status::ok) << r.message;
    return r.map;
}

struct Shop {
    using T = eng::InputEvent::Type;

    explicit Shop(const Map& store = {}, eng::System sys = eng::System::windows, int dw = 1920,
                  int dh = 1080, const std::string& room = "shop")
        : dir(new_data_dir()), tg(make(dir, store, sys, dw, dh)) {
        tg.load_room(room);
    }
    static test::TestGame::Real make(const fs::path& dir, const Map& store, eng::System sys, int dw,
                                     int dh) {
        if (!store.empty()) write_store(dir, store);
        return test::TestGame::Real{sys, dw, dh, dir.string(), {}};
    }

    std::pair<double, double> gui_of(double rx, double ry) {
        const eng::View& v = tg->view();
        double scale = static_cast<double>(tg->gui_width()) / v.width;
        return {(rx - v.x) * scale, (ry - v.y) * scale};
    }
    /** The mouse moved to a room point (entering whatever lies there). */
    void hover(double rx, double ry) {
        auto [gx, gy] = gui_of(rx, ry);
        tg->input().queue(eng::InputEvent{T::mouse_move, 0, -1, gx, gy});
        tg.step();
    }
    /** The mouse pressed over a room point, one frame. */
    void press(double rx, double ry) {
        auto [gx, gy] = gui_of(rx, ry);
        tg->input().queue(eng::InputEvent{T::mouse_down, 0, -1, gx, gy});
        tg.step();
    }
    /** The mouse released over a room point, one frame. */
    void release(double rx, double ry) {
        auto [gx, gy] = gui_of(rx, ry);
        tg->input().queue(eng::InputEvent{T::mouse_up, 0, -1, gx, gy});
        tg.step();
    }
    void click(double rx, double ry) {
        press(rx, ry);
        release(rx, ry);
    }
    static std::pair<double, double> middle(const eng::Instance& i) {
        eng::Box b = i.bbox();
        return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    void click_on(const eng::Instance& i) {
        auto [x, y] = middle(i);
        click(x, y);
    }
    void hover_on(const eng::Instance& i) {
        auto [x, y] = middle(i);
        hover(x, y);
    }

    /** The one live instance of a kind, active or not. */
    template <class K>
    K* find() {
        for (eng::Instance* i : tg->ordered())
            if (i->alive() && i->is<K>()) return static_cast<K*>(i);
        return nullptr;
    }
    template <class K>
    int live() {
        int n = 0;
        for (eng::Instance* i : tg->ordered())
            if (i->alive() && i->is<K>()) ++n;
        return n;
    }
    /** The live instance of exactly that kind name (variants share a class). */
    eng::Instance* named(const std::string& kind) {
        for (eng::Instance* i : tg->ordered())
            if (i->alive() && i->kind_name() == kind) return i;
        return nullptr;
    }
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : tg->audio().calls())
            if (c.name == name) ++n;
        return n;
    }
    /** Analytics events sent, by name. */
    std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (const auto& c : tg->service_calls())
            if (c.service == "analytics" && !c.args.empty()) out.push_back(c.args[0]);
        return out;
    }
    /** What was drawn on the GUI layer in the last frame only. */
    std::vector<plat::NullRenderer::Call> gui_calls_of_next_frame() {
        tg.renderer().clear_calls();
        tg.step();
        std::vector<plat::NullRenderer::Call> out;
        for (const auto& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui) out.push_back(c);
        return out;
    }

    fs::path dir;
    test::TestGame tg;
};

}  // namespace shop_test
