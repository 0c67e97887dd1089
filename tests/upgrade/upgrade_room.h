#pragma once
// The real game entered straight into the upgrade room over a prepared save store.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/upgrade/carousel.h"
#include "support/menu_room.h"

namespace upgrade_test {

namespace fs = std::filesystem;
using Map = test::StoreMap;
using T = eng::InputEvent::Type;
using test::new_data_dir;
using test::save_secret;

/** A store holding coins coins with a matching twin, and the given keys. */
inline Map with_coins(double coins, Map keys = {}) {
    keys["coina"] = coins;
    keys["coinb"] = coins / 8;
    return keys;
}

struct UpgradeRoom : test::MenuRoom {
    explicit UpgradeRoom(const Map& store = {}, eng::System sys = eng::System::windows)
        : MenuRoom(store, sys, 1920, 1080, "upgrade") {
        tg.step();
    }

    /** The store as saved on disk. */
    Map saved() { return test::read_store(dir); }
    std::optional<double> saved_key(const std::string& key) {
        Map m = saved();
        auto it = m.find(key);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }

    using MenuRoom::click_on;
    template <class K>
    void click_on() {
        K* k = find<K>();
        ASSERT_TRUE(k);
        click_on(*k);
    }
    int keys_with(int code) {
        int n = 0;
        for (const auto& k : tg->input().virtual_keys()) n += k.code == code;
        return n;
    }
    /** Chooses an item through the carousel's centre, and lets the room see it. */
    void choose(int item) {
        find<object351_main>()->select = item;
        tg.step();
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
};

}  // namespace upgrade_test
