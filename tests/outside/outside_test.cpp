// The other outside services: analytics only where the game sends them, sharing
// only what exists, and links only to the web.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/outside/outside.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

// Each test gets its own game, an empty room and a temporary data folder, so the recorded calls
// and the log file start from nothing.
class OutsideTest : public ::testing::Test {
protected:
    // This body runs after outside is built, so outside has to look the data folder up when it is
    // used; a path stored at construction would miss it.
    OutsideTest() {
        tg.empty_room();
        tg->set_data_dir(folder.path().string());
    }

    // Returns copies in the order they were recorded. A result taken earlier does not grow, so
    // call this again after further service calls.
    std::vector<eng::ServiceCall> calls_of(const std::string& service) {
        std::vector<eng::ServiceCall> out;
        for (const eng::ServiceCall& c : tg->service_calls())
            if (c.service == service) out.push_back(c);
        return out;
    }

    // A log that cannot be opened gives an empty list, just as an empty log does, so a test that
    // needs the file to be absent checks that separately.
    std::vector<std::string> log_lines() {
        std::vector<std::string> out;
        std::ifstream in(out_path());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string out_path() const { return folder / "analytics.log"; }

    // The order of these members matters: outside is initialised from tg, and the folder, declared
    // first, is destroyed after the game that was pointed at it.
    test::TempFolder folder;
    test::TestGame tg;
    eng::Outside outside{tg->services()};
};

TEST_F(OutsideTest, AnalyticsAreSentOnlyOnAndroid) {
    // The silent systems go first, because the check that no log exists would fail once Android
    // had written one.
    for (eng::System sys : {eng::System::windows, eng::System::ios}) {
        tg->set_system(sys);
        outside.analytics("level_start", "3");
    }
    EXPECT_TRUE(calls_of("analytics").empty());
    EXPECT_FALSE(std::filesystem::exists(out_path()));

    tg->set_system(eng::System::android);
    outside.analytics("level_start", "3");
    outside.analytics("death", "spikes", "room \"b\"", "7");
    auto calls = calls_of("analytics");
    ASSERT_EQ(calls.size(), 2u);
    // Parameters left out are recorded as empty strings, so an event always has four arguments
    // here.
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"level_start", "3", "", ""}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"death", "spikes", "room \"b\"", "7"}));

    auto lines = log_lines();
    ASSERT_EQ(lines.size(), 2u);
    // Each log line is a JSON object of its own. The quotes in p2 must be escaped when written, or
    // this parse would throw.
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "death");
    EXPECT_EQ(second["p2"], "room \"b\"");
    EXPECT_EQ(second["p3"], "7");
    // No step runs after the event, so the current frame count is still the one it was logged
    // with.
    EXPECT_EQ(second["frame"], tg->frame_count());
}

TEST_F(OutsideTest, AnalyticsWithoutADataFolderAreOnlyRecorded) {
    tg->set_system(eng::System::android);
    tg->set_data_dir("");
    EXPECT_EQ(outside.analytics_log_path(), "");
    outside.analytics("boot");
    EXPECT_EQ(calls_of("analytics").size(), 1u);
}

TEST_F(OutsideTest, ShareImageNeedsTheFile) {
    std::string photo = folder / "photo.png";
    EXPECT_FALSE(outside.share_image(photo, "look"));
    // The folder exists, so a plain existence test would let it through; the path must be a file.
    EXPECT_FALSE(outside.share_image(folder.path().string(), "a folder is not an image"));
    EXPECT_TRUE(calls_of("share").empty());

    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // it is shared.
    std::ofstream(photo) << "png";
    EXPECT_TRUE(outside.share_image(photo, "look"));
    auto calls = calls_of("share");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{photo, "look"}));
}

TEST_F(OutsideTest, SetupAndPostAreRecordedInOrder) {
    outside.share_setup("share-app");
    outside.post_link("https://example.com/game", "My score", "I got 12");
    auto calls = calls_of("share");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"setup", "share-app"}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"post", "https://example.com/game",
                                                       "My score", "I got 12"}));
}

TEST_F(OutsideTest, OpenUrlOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    outside.set_opener([&](const std::string& url) { opened.push_back(url); });

    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.com/page?x=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https://", false},
        {"http:///local", false},
        {"", false},
    };
    std::vector<std::string> want_opened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(outside.open_url(c.url), c.opens);
        auto calls = calls_of("link");
        // Stops the test before back() is called on an empty vector.
        ASSERT_FALSE(calls.empty());
        if (c.opens) {
            EXPECT_EQ(calls.back().args, std::vector<std::string>{c.url});
            want_opened.push_back(c.url);
        } else {
            EXPECT_EQ(calls.back().args, (std::vector<std::string>{c.url, "refused"}));
        }
    }
    EXPECT_EQ(opened, want_opened);
    EXPECT_EQ(calls_of("link").size(), cases.size());
}

TEST_F(OutsideTest, OpenUrlWithoutAnOpenerIsStillRecorded) {
    // True means the address was accepted, not that anything opened it.
    EXPECT_TRUE(outside.open_url("https://example.com"));
    EXPECT_EQ(calls_of("link").size(), 1u);
}

}  // namespace
