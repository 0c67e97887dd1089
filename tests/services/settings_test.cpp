/*
 * Checks how the game's settings file is loaded and what happens when it can't be used. The first
 * tests write small files and expect defaults, with a single warning, instead of an error. Another
 * checks that download limits are taken from the file only when they make sense. The last loads
 * the real file from the source tree and checks its contents, so it fails when someone edits that
 * file badly.
 */
#include "engine/services/settings.h"

#include <gtest/gtest.h>

#include <cctype>

#include "services/local_files.h"

namespace {

using svc_test::spit;
using svc_test::TempDir;

// A missing file is not fatal: lookups give the caller's fallback and the limits equal a
// default-built DownloadLimits. Comparing with builtin keeps the test right if those defaults
// change.
TEST(Settings, MissingFileWarnsOnceAndGivesDefaults) {
    TempDir dir;
    std::vector<std::string> warnings;
    auto s = eng::Settings::load(dir / "settings.ini",
                                 [&](const std::string& line) { warnings.push_back(line); });
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("settings.ini"), std::string::npos);
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(s.get("save", "key", "fallback"), "fallback");
    EXPECT_EQ(s.number("remote", "timeout", 7), 7);
    EXPECT_EQ(s.remote_url(), "");
    eng::DownloadLimits d = s.download_limits(), builtin;
    EXPECT_EQ(d.connect_timeout_s, builtin.connect_timeout_s);
    EXPECT_EQ(d.timeout_s, builtin.timeout_s);
    EXPECT_EQ(d.max_bytes, builtin.max_bytes);
}

TEST(Settings, MalformedFileIsTreatedAsMissing) {
    TempDir dir;
    // The url line is well formed and comes before the bad one, yet it must be dropped too:
    // nothing is kept from a file that fails to parse.
    spit(dir / "settings.ini", "[remote]\nurl=https://a.invalid/x\ngarbage line\n");
    int warnings = 0;
    auto s = eng::Settings::load(dir / "settings.ini", [&](const std::string&) { ++warnings; });
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(s.remote_url(), "");
}

TEST(Settings, DownloadLimitsComeFromTheRemoteSectionWhenSensible) {
    TempDir dir;
    eng::DownloadLimits builtin;
    struct Case {
        const char* text;
        double connect, total;
        long bytes;
    };
    // Zero, negative, non-numeric and empty values all fall back to the built-in limits. 1e300 is
    // a valid double but far beyond what a long can hold, so it must be turned down before any
    // conversion.
    for (Case c : {
             Case{"connect_timeout=2\ntimeout=5.5\nmax_bytes=1024\n", 2, 5.5, 1024},
             Case{"connect_timeout=0\ntimeout=-1\nmax_bytes=0\n", builtin.connect_timeout_s,
                  builtin.timeout_s, builtin.max_bytes},
             Case{"connect_timeout=soon\ntimeout=\nmax_bytes=lots\n", builtin.connect_timeout_s,
                  builtin.timeout_s, builtin.max_bytes},
             Case{"max_bytes=1e300\n", builtin.connect_timeout_s, builtin.timeout_s,
                  builtin.max_bytes},
         }) {
        SCOPED_TRACE(c.text);
        spit(dir / "settings.ini", std::string("[remote]\n") + c.text);
        auto d = eng::Settings::load(dir / "settings.ini").download_limits();
        EXPECT_EQ(d.connect_timeout_s, c.connect);
        EXPECT_EQ(d.timeout_s, c.total);
        EXPECT_EQ(d.max_bytes, c.bytes);
    }
}

bool is_hex(const std::string& s) {
    // The cast is needed because isxdigit is undefined for negative values, which a plain char can
    // have.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // An empty string has no wrong digit, so it is refused explicitly.
    return !s.empty();
}

// The shipped file is what every build reads; an address in it that could resolve,
// or an identifier left blank, would only show up on a device.
TEST(Settings, ShippedFileIsCompleteAndPointsNowhereReal) {
    std::vector<std::string> warnings;
    auto s = eng::Settings::load(std::string(CORVEX_SOURCE_DIR) + "/assets/config/settings.ini",
                                 [&](const std::string& line) { warnings.push_back(line); });
    // Without a loaded file the checks below would only be looking at fallbacks.
    ASSERT_TRUE(s.loaded());
    EXPECT_TRUE(warnings.empty());

    std::string url = s.remote_url();
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    std::string host = url.substr(8, url.find('/', 8) - 8);
    // The size test comes first because size() - 8 would wrap around for a shorter host. It also
    // demands a name in front of .invalid, a top-level domain reserved never to resolve.
    EXPECT_TRUE(host.size() > 8 && host.substr(host.size() - 8) == ".invalid") << host;

    for (const char* key :
         {"android_app_id", "android_interstitial_primary", "android_reward_primary",
          "android_interstitial_alt", "android_reward_alt", "ios_app_id", "ios_interstitial",
          "fallback_app_id", "fallback_zone"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(s.get("adverts", key).empty());
    }
    for (const char* key : {"store_page", "social_page", "post_link"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(s.get("links", key).rfind("https://", 0), 0u);
    }
    std::string key = s.get("save", "key");
    // 32 hex digits stand for 16 bytes.
    EXPECT_GE(key.size(), 32u);
    EXPECT_TRUE(is_hex(key));
    // Asks for presence, because download_limits would hide a missing key behind its built-in
    // value.
    EXPECT_TRUE(s.has("remote", "max_bytes"));
    EXPECT_TRUE(s.has("remote", "timeout"));
}

}  // namespace
