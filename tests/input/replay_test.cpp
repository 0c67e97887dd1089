/*
 * Runs the replay parser on small scripts and compares the resulting events, or the text of the
 * ReplayError it throws, with hand-written tables. Scripts go in as strings with a made-up file
 * name that comes back in the error messages; the last test goes through a real file instead. A
 * press line yields a key down and, one frame later, a key up, so event counts, sorting and the
 * frame limit all have to allow for an event that no line spells out.
 */
#include "app/replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using app::ReplayEvent;
using T = eng::InputEvent::Type;

// The events must come out ordered by frame, with ties kept in script order. "10 press Space" adds
// a key up at frame 11, which has to land after the pointer line of frame 10 but before "11 up
// 65".
TEST(Replay, ParsesEveryLineTypeSortedByFrame) {
    // The script also covers the loose forms: blank and comment lines, leading spaces, a trailing
    // carriage return, a touch without a finger number, and a pad button given by name (face1) or
    // by code (32784).
    const std::string text =
        "# a run through the first room\n"
        "\n"
        "0 pad 1 connect Wireless Pad  (v2)\n"
        "  3 down Left  \r\n"
        "5 touch 120.5 40 down\n"
        "6 touch 121 41 up 2\n"
        "7 pointer 300 -8 down\n"
        "8 pad 1 down face1\n"
        "8 pad 1 up 32784\n"
        "9 pad 1 disconnect\n"
        "10 press Space\n"
        "10 pointer 1 2 up\n"
        "11 up 65\n"
        "11 advert rewardedvideo_watched\n";
    const auto events = app::parse_replay(text, "run.txt");

    struct Want {
        long frame;
        T type;
        int code;
        int finger;
    };
    // For pad events the last column holds the pad slot, since the parser stores it in the finger
    // field: "pad 1" gives finger 1. A touch without a finger number gives finger 0.
    const Want want[] = {
        {0, T::pad_connect, 0, 1},
        {3, T::key_down, eng::key::left, 0},
        {5, T::touch_down, 0, 0},
        {6, T::touch_up, 0, 2},
        {7, T::pointer_down, 0, 0},
        {8, T::pad_down, 32769, 1},
        {8, T::pad_up, 32784, 1},
        {9, T::pad_disconnect, 0, 1},
        {10, T::key_down, eng::key::space, 0},
        {10, T::pointer_up, 0, 0},
        {11, T::key_up, eng::key::space, 0},
        {11, T::key_up, 65, 0},
    };
    // The extra one is the advert, which is checked apart from the table. The assert also keeps
    // the loop from indexing past the end of events.
    ASSERT_EQ(events.size(), std::size(want) + 1);
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(events[i].kind, ReplayEvent::Kind::input);
        EXPECT_EQ(events[i].frame, want[i].frame);
        EXPECT_EQ(events[i].input.type, want[i].type);
        EXPECT_EQ(events[i].input.code, want[i].code);
        EXPECT_EQ(events[i].input.finger, want[i].finger);
    }
    // The double space inside the pad name must survive, so the name is taken from the line as it
    // stands and not rebuilt from split words.
    EXPECT_EQ(events[0].input.name, "Wireless Pad  (v2)");
    EXPECT_DOUBLE_EQ(events[2].input.x, 120.5);
    EXPECT_DOUBLE_EQ(events[2].input.y, 40);
    // A pointer may lie outside the picture, so negative coordinates are accepted.
    EXPECT_DOUBLE_EQ(events[4].input.y, -8);

    const ReplayEvent& advert = events.back();
    EXPECT_EQ(advert.kind, ReplayEvent::Kind::advert);
    EXPECT_EQ(advert.frame, 11);
    EXPECT_EQ(advert.advert_type, "rewardedvideo_watched");
}

// A single character is a key, a longer number is a code: "1" gives 49, but "27" gives 27. Letters
// ignore case, so "z" gives 90. The highest code taken is 32799, and -1 is the answer for whatever
// names no key, including the empty string.
TEST(Replay, KeyNames) {
    const std::pair<const char*, int> cases[] = {
        {"A", 65},        {"z", 90},        {"0", 48},        {"9", 57},        {"Escape", 27},
        {"Return", 13},   {"Enter", 13},    {"Space", 32},    {"Left", 37},     {"Up", 38},
        {"Right", 39},    {"Down", 40},     {"Backspace", 8}, {"Tab", 9},       {"Shift", 16},
        {"Control", 17},  {"Alt", 18},      {"F1", 112},      {"F12", 123},     {"Numpad0", 96},
        {"Numpad9", 105}, {"1", 49},        {"27", 27},       {"32799", 32799}, {"F13", -1},
        {"F0", -1},       {"Numpad10", -1}, {"32800", -1},    {"-5", -1},       {"Jump", -1},
        {"", -1},         {"#", -1},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(app::replay_key_code(name), code) << "'" << name << "'";
    }
}

// A script line that must be refused and the text its error must contain. Two tests share it, and
// each builds its own surrounding script.
struct BadLine {
    const char* line;
    const char* reason;
};

TEST(Replay, BadLinesNameFileLineAndReason) {
    // Words are read strictly by position, so "touch 5 down" complains about a bad y and not about
    // a missing one. A touch may end with a finger number, but a pointer line may not, which makes
    // the same "1" trailing there.
    const BadLine cases[] = {
        {"10 down Jump", "unknown key 'Jump'"},
        {"-1 down A", "bad frame '-1'"},
        {"ten down A", "frame 'ten' is not a number"},
        {"10", "missing event"},
        {"10 down", "missing key"},
        {"10 down A B", "trailing 'B'"},
        {"10 jump A", "unknown event 'jump'"},
        {"10 touch 5 down", "bad y 'down'"},
        {"10 touch 5 6", "missing down or up"},
        {"10 touch 5 6 sideways", "expected down or up"},
        {"10 touch 5 6 down x", "bad finger 'x'"},
        {"10 touch 5 6 down 1 2", "trailing '2'"},
        {"10 pointer 5 6 down 1", "trailing '1'"},
        {"10 pad 12 disconnect", "bad pad slot '12'"},
        {"10 pad x disconnect", "bad pad slot 'x'"},
        {"10 pad 0", "missing pad action"},
        {"10 pad 0 connect", "missing pad name"},
        {"10 pad 0 down", "missing pad button"},
        {"10 pad 0 down face5", "unknown pad button 'face5'"},
        {"10 pad 0 up 32785", "unknown pad button '32785'"},
        {"10 pad 0 disconnect now", "trailing 'now'"},
        {"10 pad 0 wiggle", "unknown pad action 'wiggle'"},
        {"10 advert", "missing advert type"},
        {"10 advert a b", "trailing 'b'"},
    };
    for (const auto& c : cases) {
        // The bad line comes third, after a good line and a comment.
        const std::string text = std::string("1 down A\n# note\n") + c.line + "\n2 up A\n";
        // The message has to be examined, so the exception is caught by hand, and reaching the
        // line after the call counts as the failure.
        try {
            app::parse_replay(text, "dir/bad.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const app::ReplayError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. The 3 proves that comment lines count towards the line number.
            EXPECT_EQ(what.rfind("dir/bad.txt:3: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << c.line << " -> " << what;
        }
    }
}

// A # ends the line wherever it stands after an event, and the spaces or tab before it are dropped
// too. The fifth line holds nothing else and gives no event, hence four events from five lines.
TEST(Replay, CommentsMayFollowAnEvent) {
    const auto events = app::parse_replay(
        "1 down A # hold\n"
        "2 pad 0 connect Test Pad  # a pad's name ends before the comment\n"
        "3 touch 4 5 down\t# GUI pixels\n"
        "4 advert rewardedvideo_watched #\n"
        "   # only a comment\n",
        "c.txt");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].input.code, 65);
    EXPECT_EQ(events[1].input.name, "Test Pad");
    EXPECT_EQ(events[2].input.type, T::touch_down);
    EXPECT_EQ(events[2].input.finger, 0);
    EXPECT_EQ(events[3].advert_type, "rewardedvideo_watched");
}

TEST(Replay, RefusesLinesOutOfOrderAndFramesBeyondAnyRun) {
    // A line may repeat the frame of an earlier one but not go below it. The third number is the
    // largest signed 64-bit value, where adding one for the release of a press would overflow; the
    // fourth does not fit in 64 bits at all and must get the same message.
    const BadLine cases[] = {
        {"1 up A", "frame 1 comes before frame 2 of an earlier line"},
        {"100000001 down A", "frame '100000001' out of range"},
        {"9223372036854775807 press A", "frame '9223372036854775807' out of range"},
        {"99999999999999999999 down A", "frame '99999999999999999999' out of range"},
    };
    for (const auto& c : cases) {
        try {
            app::parse_replay(std::string("2 down A\n") + c.line + "\n", "r.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const app::ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("r.txt:2: ") + c.reason),
                      std::string::npos)
                << e.what();
        }
    }
    // the last frame of the longest run still parses, press and all
    const auto events = app::parse_replay("100000000 press A\n", "r.txt");
    // The limit of 100000000 applies to the frame written in the script. The release that press
    // adds may lie one past it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].frame, 100000001);
}

// A token is quoted up to 32 characters and then cut with "...", and bytes outside printable ASCII
// are written as \x and two hex digits. Broken input therefore cannot flood or garble a terminal
// through the message.
TEST(Replay, ErrorsQuoteAShortPrintablePartOfTheToken) {
    const std::string long_key(5000, 'k');
    const struct {
        std::string line;
        std::string quoted;
    } cases[] = {
        {"1 down " + long_key, "'" + std::string(32, 'k') + "...'"},
        {"1 down \x1b[2J\xff", "'\\x1b[2J\\xff'"},
        {"1 advert a \x07", "trailing '\\x07'"},
    };
    for (const auto& c : cases) {
        try {
            app::parse_replay(c.line + "\n", "q.txt");
            ADD_FAILURE() << "accepted";
        } catch (const app::ReplayError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.quoted), std::string::npos) << what;
            EXPECT_LT(what.size(), 100u);
            // Read as unsigned char, a byte such as 0xff compares as 255 and fails the upper
            // bound, whatever the sign of plain char.
            for (unsigned char ch : what) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << what;
        }
    }
}

TEST(Replay, LoadReadsFileAndReportsMissingOne) {
    const std::string path = ::testing::TempDir() + "replay_load_test.txt";
    {
        // The inner scope closes the stream, so the text is on disk before load_replay opens the
        // file.
        std::ofstream out(path);
        out << "4 press Escape\n";
    }
    const auto events = app::load_replay(path);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].frame, 5);
    EXPECT_EQ(events[1].input.type, T::key_up);
    // Removing the file both cleans up and makes the same path serve as the missing file below.
    std::remove(path.c_str());

    try {
        app::load_replay(path);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const app::ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    try {
        // A folder does exist at its path, so it needs a message of its own, different from that
        // for a missing file.
        app::load_replay(::testing::TempDir());
        ADD_FAILURE() << "a folder loaded";
    } catch (const app::ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find("is a folder"), std::string::npos) << e.what();
    }
}

}  // namespace
