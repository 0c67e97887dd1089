// The game's store: reads with defaults, writes only on save, refuses bad names,
// reports through the game, and the coin pair that guards the balance.
#include "game/startup/save_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/save/protected_store.h"
#include "game/globals.h"
#include "game/startup/coins.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

using game::SaveStore;
using test::slurp;

const std::string secret = "settings secret";

// Collects what a store reports, so that a test can look for a phrase in it.
struct Logged {
    std::vector<std::string> lines;
    SaveStore::Log sink() {
        // The callback points back at this object, so a Logged must outlive the store that uses
        // it. The tests declare it first, and locals are destroyed in reverse order.
        return [this](const std::string& l) { lines.push_back(l); };
    }
    bool has(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

TEST(SaveStore, GetFallsBackForMissingAndNonFiniteValues) {
    test::TempFolder dir;
    SaveStore store;
    store.load(dir / "gdata.pnm", secret, [](const std::string&) {});
    store.set("coins", 12.5);
    store.set("nan", std::nan(""));
    store.set("inf", std::numeric_limits<double>::infinity());
    // Separates a stored 0 from a missing key; a read that took 0 for "not there" would return -1.
    store.set("zero", 0);

    EXPECT_EQ(store.get("coins", -1), 12.5);
    EXPECT_EQ(store.get("zero", -1), 0);
    EXPECT_EQ(store.get("absent", -1), -1);
    EXPECT_EQ(store.get("nan", -1), -1);
    EXPECT_EQ(store.get("inf", -1), -1);
    // The NaN stays in the map, and it is the read that replaces it with the fallback.
    EXPECT_TRUE(store.has("nan"));
    EXPECT_FALSE(store.has("absent"));
}

TEST(SaveStore, GetIntFallsBackForValuesNoIntHolds) {
    test::TempFolder dir;
    SaveStore store;
    store.load(dir / "gdata.pnm", secret, [](const std::string&) {});
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut toward zero: 14.9 gives 14 and -2.5 gives -2. 2147483647 is the largest
    // 32-bit int and passes, while 2147483648 gives the fallback, 7. Converting a double that
    // doesn't fit is undefined in C++, so the range has to be tested before the cast.
    const struct {
        double stored;
        int want;
    } cases[] = {
        {3, 3},    {-99, -99}, {14.9, 14},        {-2.5, -2},        {2147483647, 2147483647},
        {1e10, 7}, {-1e10, 7}, {1e300, 7},        {2147483648.0, 7}, {-2147483649.0, 7},
        {inf, 7},  {-inf, 7},  {std::nan(""), 7},
    };
    for (const auto& c : cases) {
        store.set("v", c.stored);
        EXPECT_EQ(store.get_int("v", 7), c.want) << c.stored;
    }
    EXPECT_EQ(store.get_int("absent", 7), 7);
}

TEST(SaveStore, SetChangesMemoryOnlyAndSaveWritesTheWholeMap) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    ASSERT_TRUE(eng::ProtectedStore::save(path, {{"kept", 1}, {"level", 3}}, secret));

    SaveStore store;
    store.load(path, secret, [](const std::string&) {});
    const std::string before = slurp(path);
    store.set("level", 4);
    store.set("fresh", 0.1);
    EXPECT_EQ(slurp(path), before);

    ASSERT_TRUE(store.save());
    SaveStore again;
    again.load(path, secret, [](const std::string&) {});
    // "kept" wasn't touched in this run and must still be there, since a save writes the file anew
    // and doesn't patch it.
    EXPECT_EQ(again.map(), (SaveStore::Map{{"kept", 1}, {"level", 4}, {"fresh", 0.1}}));
}

TEST(SaveStore, ABadNameIsRefusedWithoutSpoilingLaterSaves) {
    test::TempFolder dir;
    Logged log;
    SaveStore store;
    store.load(dir / "gdata.pnm", secret, log.sink());
    // Refused at once, before it gets into the map. One bad name makes ProtectedStore refuse the
    // whole map, so keeping it would block each later save.
    store.set("bad name", 1);
    store.set("good", 2);
    EXPECT_FALSE(store.has("bad name"));
    EXPECT_TRUE(log.has("'bad name'"));
    EXPECT_TRUE(store.save());
}

TEST(SaveStore, AFailedSaveReturnsFalseAndLogs) {
    test::TempFolder dir;
    // Stands where the data folder would have to be, so the folder can't be made.
    test::spit(dir / "a_file", "x");
    Logged log;
    SaveStore store;
    store.load(dir / "a_file/gdata.pnm", secret, log.sink());
    store.set("coina", 1);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(log.has("save store: cannot create")) << log.lines.back();

    // Without a load the store has been given no path and no secret, so there is nowhere to save
    // to.
    SaveStore never_loaded;
    EXPECT_FALSE(never_loaded.save());
}

TEST(SaveStore, StartsThatCannotReadTheFileNeverSaveOverIt) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    // Two saves, so that 40 is in the backup and 120 in the file; the number read later tells
    // which one was used.
    ASSERT_TRUE(eng::ProtectedStore::save(path, {{"coina", 40}, {"coinb", 5}}, secret));
    ASSERT_TRUE(eng::ProtectedStore::save(path, {{"coina", 120}, {"coinb", 15}}, secret));
    const std::string newest = slurp(path);

    eng::ProtectedStore::set_read_fault(
        [&](const std::string& p) { return p == path ? EACCES : 0; });
    // Two starts in a row, because harm done by the first, such as saving its 40 or moving the
    // file, could show only in the second or in the final comparison.
    for (int start = 0; start < 2; ++start) {
        Logged log;
        SaveStore store;
        store.load(path, secret, log.sink());
        EXPECT_EQ(store.get("coina", -1), 40);
        store.set("hp", 1);
        // Nothing hinders the write itself. The save is refused because the load couldn't read the
        // file.
        EXPECT_FALSE(store.save());
        EXPECT_TRUE(log.has("not saved")) << log.lines.back();
    }
    eng::ProtectedStore::set_read_fault({});

    EXPECT_EQ(slurp(path), newest);
    SaveStore store;
    store.load(path, secret, [](const std::string&) {});
    EXPECT_EQ(store.get("coina", -1), 120);
    // The hold belongs to the load that met the fault, so a store that read the file saves as
    // usual.
    EXPECT_TRUE(store.save());
}

TEST(SaveStore, LoadsFromTheDataFolderAndShowsInTheDump) {
    test::TempFolder dir;
    const std::string path = dir / game::save_file_name;
    test::spit(path, "damaged");
    ASSERT_TRUE(eng::ProtectedStore::save(path + ".bak", {{"coina", 16}}, secret));

    test::TestGame tg;
    // Has to come before the load, which is given the game instead of a path and finds the file in
    // its data folder.
    tg->set_data_dir(dir.path().string());
    SaveStore store;
    store.load(tg.game(), secret);
    EXPECT_EQ(store.get("coina", 0), 16);

    bool told = false;
    for (const auto& l : tg->debug_lines()) {
        told = told || l.find("gdata.pnm failed its check") != std::string::npos;
    }
    EXPECT_TRUE(told);

    // Set after the load, to show that the dump reflects the values in memory and not those on
    // disk.
    store.set("half", 0.5);
    const auto dump = nlohmann::json::parse(tg->dump_json());
    // Both sides are parsed first, so spacing and the order of the keys don't matter.
    EXPECT_EQ(dump["save"], nlohmann::json::parse(R"({"coina":16,"half":0.5})"));
    store.close();
}

TEST(SaveStore, JsonHasExactNumbers) {
    const SaveStore::Map map = {{"third", 1.0 / 3.0},
                                {"whole", 99},
                                {"huge", 1e300},
                                {"negzero", -0.0},
                                {"nan", std::nan("")}};
    // Keys come out in alphabetical order, not as listed above. JSON has no NaN, so it becomes
    // null, and -0 keeps its sign.
    EXPECT_EQ(SaveStore::json_of(map),
              R"({"huge":1e+300,"nan":null,"negzero":-0,"third":0.3333333333333333,"whole":99})");
    // The sixteen digits must lead back to the same double, not just to a close one.
    EXPECT_EQ(nlohmann::json::parse(SaveStore::json_of(map))["third"].get<double>(), 1.0 / 3.0);
}

TEST(SaveStore, TheGameHasOneStore) {
    // Compares addresses: a separate copy for each call would let values set through one be missed
    // by the other.
    EXPECT_EQ(&game::save_store(), &game::save_store());
}

// ---------------------------------------------------------------- the coin pair

class Coins : public ::testing::Test {
protected:
    // All tests in the process share global, so it is reset before and after each one and no
    // balance carries over.
    void SetUp() override { global = Globals(); }
    void TearDown() override { global = Globals(); }
};

TEST_F(Coins, ThousandsOfHonestChangesAlwaysMatch) {
    struct Case {
        const char* name;
        std::function<double(std::mt19937&)> amount;
    };
    // Each range runs from -400 to 600, so balances tend to grow. Hundredths and thirds are mostly
    // inexact in binary, which lets rounding errors pile up. The int cast comes before the
    // subtraction because the generator's values are unsigned and would wrap below zero.
    const Case cases[] = {
        {"whole coins", [](std::mt19937& r) { return double(int(r() % 1001) - 400); }},
        {"hundredths", [](std::mt19937& r) { return (int(r() % 100001) - 40000) / 100.0; }},
        {"thirds", [](std::mt19937& r) { return (int(r() % 3001) - 1200) / 3.0; }},
    };
    for (const Case& c : cases) {
        global = Globals();
        // A fixed seed makes a failure repeat at the same change.
        std::mt19937 rng(20240611);
        for (int i = 0; i < 10000; ++i) {
            game::coin_change(c.amount(rng));
            // Tested after each change and stopped at the first mismatch, so the printed i is
            // where the pair parted.
            ASSERT_TRUE(game::coins_match()) << c.name << " after change " << i << ": "
                                             << global.coina << " vs " << global.coinb;
        }
    }
}

TEST_F(Coins, AnEditedCoinFailsTheCheck) {
    game::coin_change(250);
    game::coin_change(-75);
    ASSERT_TRUE(game::coins_match());
    EXPECT_EQ(global.coina, 175);
    EXPECT_EQ(global.coinb, 175 * game::coin_twin_fraction);

    global.coina += 1;
    EXPECT_FALSE(game::coins_match());
    // Undone so that coinb alone is off in the next check.
    global.coina -= 1;
    global.coinb += 1;
    EXPECT_FALSE(game::coins_match());
    // Comparisons with NaN are false, so a check that only looks for too large a difference would
    // let this pass.
    global.coinb = std::nan("");
    EXPECT_FALSE(game::coins_match());
}

TEST_F(Coins, SurviveASaveAndLoad) {
    test::TempFolder dir;
    SaveStore store;
    store.load(dir / "gdata.pnm", secret, [](const std::string&) {});
    game::coin_change(1234.56);
    // Copies the pair into the store's memory; the file changes only with the save after it.
    // Loading takes the same two steps in reverse.
    game::coins_store(store);
    ASSERT_TRUE(store.save());

    // Clears the live balance, so 1234.56 can only come from the file.
    global = Globals();
    SaveStore again;
    again.load(dir / "gdata.pnm", secret, [](const std::string&) {});
    game::coins_load(again);
    // Exact equality is fair here, because the format brings doubles back bit for bit.
    EXPECT_EQ(global.coina, 1234.56);
    EXPECT_TRUE(game::coins_match());
}

}  // namespace
