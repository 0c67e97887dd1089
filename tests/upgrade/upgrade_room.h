#pragma once
// The real game entered straight into the upgrade room over a prepared save store.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/save/protected_store.h"
#include "engine/services/settings.h"
#include "game/upgrade/carousel.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace upgrade_test {

namespace fs = std::filesystem;
using Map = eng::ProtectedStore::Map;
using T = eng::InputEvent::Type;

inline std::string save_secret() {
    return eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini")
        .get("save", "key", "");
}

inline fs::path new_data_dir() {
    static std::deque<test::TempFolder> folders;  // a deque never moves what it holds
    return folders.emplace_back().path();
}

/** A store holding coins coins with a matching twin, and the given keys. */
inline Map with_coins(double coins, Map keys = {}) {
    keys["coina"] = coins;
    keys["coinb"] = coins / 8;
    return keys;
}

struct UpgradeRoom {
    explicit UpgradeRoom(const Map& store = {}, eng::System sys = eng::System::windows)
        : dir(new_data_dir()), tg(make(dir, store, sys)) {
        tg.load_room("upgrade");
        tg.step();
    }
    static test::TestGame::Real make(const fs::path& dir, const Map& store, eng::System sys) {
        if (!store.empty()) {
            EXPECT_TRUE(
                eng::ProtectedStore::save((dir / "gdata.pnm").string(), store, save_secret()));
        }
        return test::TestGame::Real{sys, 1920, 1080, dir.string(), {}};
    }

    /** The store as saved on disk. */
    Map saved() {
        auto r = eng::ProtectedStore::read((dir / "gdata.pnm").string(), save_secret());
        EXPECT_EQ(r.status, eng::ProtectedStore::Status::ok) << r.message;
        return r.map;
    }
    std::optional<double> saved_key(const std::string& key) {
        Map m = saved();
        auto it = m.find(key);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }

    std::pair<double, double> gui_of(double rx, double ry) {
        const eng::View& v = tg->view();
        double scale = static_cast<double>(tg->gui_width()) / v.width;
        return {(rx - v.x) * scale, (ry - v.y) * scale};
    }
    /** The mouse pressed and released at a room point. */
    void click(double rx, double ry) {
        auto [gx, gy] = gui_of(rx, ry);
        tg->input().queue(eng::InputEvent{T::mouse_down, 0, -1, gx, gy});
        tg.step();
        tg->input().queue(eng::InputEvent{T::mouse_up, 0, -1, gx, gy});
        tg.step();
    }
    void click_on(const eng::Instance& i) {
        eng::Box b = i.bbox();
        click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    template <class K>
    void click_on() {
        K* k = find<K>();
        ASSERT_TRUE(k);
        click_on(*k);
    }
    /** A finger down and up again at a GUI point. */
    void touch(double gx, double gy) {
        tg->input().queue(eng::InputEvent{T::touch_down, 0, 1, gx, gy});
        tg.step();
        tg->input().queue(eng::InputEvent{T::touch_up, 0, 1, gx, gy});
        tg.step();
    }
    std::optional<eng::Input::VirtualKey> key_with(int code) {
        for (const auto& k : tg->input().virtual_keys())
            if (k.code == code) return k;
        return std::nullopt;
    }
    int keys_with(int code) {
        int n = 0;
        for (const auto& k : tg->input().virtual_keys()) n += k.code == code;
        return n;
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
    eng::Instance* find_kind(const std::string& kind) {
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
    /** Chooses an item through the carousel's centre, and lets the room see it. */
    void choose(int item) {
        find<object351_main>()->select = item;
        tg.step();
    }
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : tg->audio().calls()) n += c.name == name;
        return n;
    }
    /** The texts drawn on the GUI layer in the next frame. */
    std::vector<std::string> gui_texts() {
        tg.renderer().clear_calls();
        tg.step();
        std::vector<std::string> out;
        for (const auto& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui && c.what.rfind("text:", 0) == 0)
                out.push_back(c.what.substr(5));
        return out;
    }
    bool drew_text(const std::string& text) {
        for (const std::string& t : gui_texts())
            if (t == text) return true;
        return false;
    }

    fs::path dir;
    test::TestGame tg;
};

}  // namespace upgrade_test
