// A damage upgrade bought in the upgrade room, played through the game binary from a
// prepared save: the next level's soldier carries the stronger gun.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "upgrade/upgrade_room.h"

namespace {

namespace fs = std::filesystem;
using namespace upgrade_test;

nlohmann::json play(const Map& store, const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    EXPECT_TRUE(eng::ProtectedStore::save((data / "gdata.pnm").string(), store, save_secret()));
    const fs::path replay = fs::path(CORVEX_SOURCE_DIR) / "tests/replays/upgrade_buy.txt";
    const fs::path dump = dir / "dump.json";
    const std::string cmd = std::string("\"") + CORVEX_BINARY +
                            "\" --headless --room upgrade --input \"" + replay.string() +
                            "\" --dump \"" + dump.string() + "\" --data-dir \"" + data.string() +
                            "\" --frames 400 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
}

TEST(UpgradeReplay, TheBoughtDamageIsCarriedIntoTheLevel) {
    struct Case {
        double coins;
        double damage;  // gun 1's in the level
        double left;    // coins after
    };
    for (Case c : {Case{100, 16, 0}, Case{250, 16, 150}}) {
        SCOPED_TRACE(c.coins);
        const fs::path dir = new_data_dir();
        const nlohmann::json j = play(with_coins(c.coins, {{"Save_Room", 5}}), dir);
        ASSERT_EQ(j["room"]["name"], "Level_0");
        EXPECT_EQ(j["global"]["Gun1_dame"].get<double>(), c.damage);
        EXPECT_EQ(j["global"]["gun_num"].get<int>(), 1);
        EXPECT_EQ(j["save"]["Gun1_dame"].get<double>(), c.damage);
        EXPECT_EQ(j["save"]["coina"].get<double>(), c.left);
        bool soldier = false;
        for (const auto& i : j["instances"]) soldier = soldier || i["kind"] == "char";
        EXPECT_TRUE(soldier);
    }
}

TEST(UpgradeReplay, WithoutTheCoinsThePanelHoldsTheRoom) {
    // one coin too few: the panel opens instead, and BACK is frozen behind it
    const nlohmann::json j = play(with_coins(99, {{"Save_Room", 5}}), new_data_dir());
    EXPECT_EQ(j["room"]["name"], "upgrade");
    EXPECT_FALSE(j["save"].contains("Gun1_dame"));
    EXPECT_EQ(j["save"]["coina"].get<double>(), 99);
    int panels = 0;
    for (const auto& i : j["instances"]) panels += i["kind"] == "obj_buy_coin_link";
    EXPECT_EQ(panels, 1);
}

}  // namespace
