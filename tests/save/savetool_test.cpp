// corvex_save, run as a program: prints, sets and removes, and refuses with
// exit code 2 and one line when the file or the arguments are wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/save/protected_store.h"
#include "support/temp_folder.h"

namespace {

using eng::ProtectedStore;

// The space in the secret makes the tests depend on shell quoting: passed unquoted, it would reach
// the tool as two arguments.
const std::string secret = "tool secret";

// The code stays -1 when the shell can't be started, so a tool that never ran can't match an
// expected 0 or 2.
struct Outcome {
    int code = -1;
    std::string out;
};

/** Runs the tool through the shell with stderr folded into the output. */
Outcome run_tool(const std::string& args, const std::string& env = "") {
    // The env text comes before the quoted tool path, so it may be an assignment such as
    // NAME='value' or a whole command prefix such as env -u NAME. The arguments are pasted in as
    // they are, so callers must quote them for the shell.
    const std::string cmd = env + " '" CORVEX_SAVE_TOOL "' " + args + " 2>&1";
    Outcome r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    // A process ended by a signal has no exit code of its own; it is reported as -1 rather than as
    // a misleading number.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        // 1.0 / 3.0 needs 17 significant digits to survive a trip through decimal text, so
        // rounding in the tool's output would show up in an exact comparison.
        ASSERT_TRUE(ProtectedStore::save(path, {{"coina", 120}, {"third", 1.0 / 3.0}}, secret));
    }
    std::string with(const std::string& command) const {
        return "--file '" + path + "' --key '" + secret + "' " + command;
    }
    ProtectedStore::Map stored() const {
        const auto r = ProtectedStore::read(path, secret);
        // ASSERT macros can't be used in a function that returns a value, so a failed read is only
        // recorded here and the map is returned anyway.
        EXPECT_EQ(r.status, ProtectedStore::Status::ok) << r.message;
        return r.map;
    }

    test::TempFolder dir;
    std::string path = dir / "gdata.pnm";
};

TEST_F(SaveTool, PrintsExactJson) {
    const Outcome r = run_tool(with("print"));
    ASSERT_EQ(r.code, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["coina"].get<double>(), 120);
    EXPECT_EQ(j["third"].get<double>(), 1.0 / 3.0);
    EXPECT_EQ(j.size(), 2u);
}

TEST_F(SaveTool, SetsAndRemovesThroughTheProtectedFormat) {
    ASSERT_EQ(run_tool(with("set speed 0.1")).code, 0);
    // -5e-324 is the negative double closest to zero. Any step that loses subnormal numbers would
    // turn it into 0.
    ASSERT_EQ(run_tool(with("set coina -5e-324")).code, 0);
    EXPECT_EQ(stored(),
              (ProtectedStore::Map{{"coina", -5e-324}, {"speed", 0.1}, {"third", 1.0 / 3.0}}));
    // The first set added speed and the second changed coina. Finding speed in the backup shows
    // that it holds the state just before the latest write, not the file from SetUp.
    EXPECT_EQ(ProtectedStore::read(path + ".bak", secret).map.count("speed"), 1u);

    ASSERT_EQ(run_tool(with("remove third")).code, 0);
    EXPECT_EQ(stored(), (ProtectedStore::Map{{"coina", -5e-324}, {"speed", 0.1}}));
}

TEST_F(SaveTool, TakesTheKeyFromTheEnvironment) {
    const Outcome r = run_tool("--file '" + path + "' print", "CORVEX_SAVE_KEY='" + secret + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    // env -u drops a key that the test run itself may have inherited, which would otherwise let
    // the tool succeed.
    EXPECT_EQ(run_tool("--file '" + path + "' print", "env -u CORVEX_SAVE_KEY").code, 2);
}

TEST_F(SaveTool, SetCreatesAMissingFile) {
    // The path changes before with() and stored() are called, since both read the member at call
    // time and must refer to the new file.
    path = dir / "new.pnm";
    ASSERT_EQ(run_tool(with("set coina 3")).code, 0);
    EXPECT_EQ(stored(), (ProtectedStore::Map{{"coina", 3}}));
}

TEST_F(SaveTool, SetWarnsOnKeysAndValuesTheGameDoesNotUseButWritesThem) {
    struct Case {
        std::string key, value, says;  // says: empty for no output at all
    };
    const Case cases[] = {
        {"speed", "2", "warning: the game does not use key speed"},
        {"gun_num", "7", "warning: gun_num = 7 is not a value the game writes (1 to 4"},
        {"bomb_dame", "45", "(30 to 120 in steps of 30; default 30)"},
        {"Gun1_dame", "2", "(at least 14"},
        {"gun_num", "3", ""},
        {"coina", "0.5", ""},
    };
    for (const Case& c : cases) {
        const Outcome r = run_tool(with("set " + c.key + " " + c.value));
        EXPECT_EQ(r.code, 0) << c.key;
        if (c.says.empty()) {
            EXPECT_EQ(r.out, "") << c.key;
        } else {
            EXPECT_NE(r.out.find(c.says), std::string::npos) << c.key << " said " << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        }
        EXPECT_EQ(stored()[c.key], std::stod(c.value)) << c.key;
    }
}

TEST_F(SaveTool, RefusesWithOneLineAndLeavesTheFileAlone) {
    struct Case {
        std::string args, says;
    };
    // The wrong key is tried with set as well as print, because a set that didn't check the old
    // contents first would overwrite them. In the absent.pnm entry, / binds tighter than +, so the
    // folder and name are joined before the quotes are added.
    const Case cases[] = {
        {"--file '" + path + "' --key wrong print", "failed its check"},
        {"--file '" + path + "' --key wrong set coina 1", "failed its check"},
        {with(""), "usage"},
        {with("dance"), "usage"},
        {with("set coina"), "usage"},
        {with("print extra"), "usage"},
        {with("set coina 12abc"), "not a number"},
        {with("set 'bad-name' 1"), "bad key name"},
        {with("remove nothere"), "no key nothere"},
        {"--key x --file '" + dir / "absent.pnm" + "' print", "no such file"},
        {"--bogus " + with("print"), "unknown"},
    };
    // One snapshot serves the whole loop: a case that altered the file would also make the later
    // comparisons fail.
    const std::string before = test::slurp(path);
    for (const Case& c : cases) {
        const Outcome r = run_tool(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << " said " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(test::slurp(path), before) << c.args;
    }
}

}  // namespace
