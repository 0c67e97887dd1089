// The protected store: exact numbers, damage and editing noticed, bad files kept
// aside, the backup used, and no save lost to a crash half way.
#include "engine/save/protected_store.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <limits>

#include "support/temp_folder.h"

namespace {

using eng::ProtectedStore;
using Map = ProtectedStore::Map;
using Status = ProtectedStore::Status;
using Source = ProtectedStore::Source;
using test::exists;
using test::slurp;
using test::spit;

// A file passes its check only under the key it was encoded with. Tests that need a mismatch, and
// the stored fixture, therefore use strings of their own.
const std::string secret = "a secret from the settings";

// ---------------------------------------------------------------- the mac

TEST(Hmac, MatchesPublishedVectors) {
    struct Case {
        std::string key, data, mac;
    };
    std::string key25;
    // Gives the 25 bytes 0x01 to 0x19 in order. The loop starts at 1, so no zero byte goes in.
    for (int i = 1; i <= 25; ++i) key25 += static_cast<char>(i);
    // Longer than the 64-byte block of SHA-256, so HMAC has to hash the key down to 32 bytes
    // first. The last row uses a key of exactly 64 bytes, the longest that goes in unhashed.
    const std::string long_key(131, '\xaa');
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {key25, std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {long_key, "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {long_key,
         "This is a test using a larger than block-size key and a larger than block-size "
         "data. The key needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
        {std::string(64, 'k'), std::string(64, 'x'),
         "10bdf3a7b547b6b47b25c0f7609653f2e9889c6adc2fd260c7b07f575fa93df2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::hmac_sha256_hex(c.key, c.data), c.mac) << c.data;
    }
}

// ---------------------------------------------------------------- the format

TEST(ProtectedStoreFormat, AwkwardNumbersComeBackBitForBit) {
    // Values that a text format can easily lose: 0.1 and 1/3 have no exact binary form,
    // 9007199254740992 is 2^53, the sign of -0.0 vanishes in a careless print, denorm_min and
    // DBL_MAX stand at the ends of the range, and infinity has no digits at all.
    const Map map = {
        {"tenth", 0.1},
        {"third", 1.0 / 3.0},
        {"huge", 1e300},
        {"negzero", -0.0},
        {"whole", 99},
        {"int53", 9007199254740992.0},
        {"bigneg", -123456789012345678.0},
        {"tiny", std::numeric_limits<double>::denorm_min()},
        {"max", DBL_MAX},
        {"inf", -std::numeric_limits<double>::infinity()},
        {"coin_2", 1234567.125},
    };
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    std::string error;
    ASSERT_TRUE(ProtectedStore::save(path, map, secret, &error)) << error;

    const auto got = ProtectedStore::read(path, secret);
    ASSERT_EQ(got.status, Status::ok) << got.message;
    // Equal sizes, together with the lookup of each written key below, mean that no key was lost,
    // renamed or added.
    ASSERT_EQ(got.map.size(), map.size());
    for (const auto& [key, value] : map) {
        ASSERT_TRUE(got.map.count(key)) << key;
        // Compares the raw 64 bits, because == calls -0.0 and 0.0 equal and would let a lost sign
        // through.
        EXPECT_EQ(std::bit_cast<uint64_t>(got.map.at(key)), std::bit_cast<uint64_t>(value)) << key;
    }
}

TEST(ProtectedStoreFormat, AnotherSecretDoesNotPass) {
    const std::string bytes = ProtectedStore::encode({{"coina", 5}}, secret);
    // Passing under its own secret comes first, so the failure below can only be due to the
    // changed secret.
    EXPECT_EQ(ProtectedStore::decode(bytes, secret).status, Status::ok);
    const auto r = ProtectedStore::decode(bytes, "another secret");
    EXPECT_EQ(r.status, Status::bad_check);
    // Values that failed the check must not reach the caller, even though the text itself is well
    // formed.
    EXPECT_TRUE(r.map.empty());
}

TEST(ProtectedStoreFormat, BadKeyNamesAreRefusedAndTheFileKept) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    // Puts a good file in place for the refused saves to threaten. Its key shows the characters
    // that are allowed: letters of both cases, underscore and digits.
    ASSERT_TRUE(ProtectedStore::save(path, {{"Good_key_9", 1}}, secret));
    const std::string before = slurp(path);

    // A '=' parts key from value and a newline parts one entry from the next, so names holding
    // them would read back as something else. The last name has a letter outside ASCII.
    for (const std::string bad : {"a b", "a=b", "", "coin-a", "line\nbreak", "caf\xc3\xa9"}) {
        std::string error;
        // The valid key "ok" goes along to show that one bad name refuses the whole map: its good
        // entries are not written either.
        EXPECT_FALSE(ProtectedStore::save(path, {{"ok", 2}, {bad, 3}}, secret, &error)) << bad;
        // The name is looked for in quotes, so the empty one must show up as ''.
        EXPECT_NE(error.find("'" + bad + "'"), std::string::npos) << error;
        EXPECT_EQ(slurp(path), before) << bad;
    }
}

TEST(ProtectedStoreFormat, ASaveFromAnEarlierBuildStillLoadsAndEncodesTheSame) {
    // Written by an earlier build; the file format and its mac must never drift.
    const std::string path = CORVEX_SOURCE_DIR "/tests/save/fixtures/gdata.pnm";
    // The fixture was made with this key, so neither the string nor the file can change without
    // the other.
    const std::string key = "fixture key, not the game's";
    const Map expected = {{"Save_Room", 17},    {"coina", 1237}, {"coinb", 154.625},
                          {"game_padnum", -99}, {"hp", 3},       {"speed", 0.1}};
    const auto r = ProtectedStore::read(path, key);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    EXPECT_EQ(r.map, expected);
    // Reading it back is not enough: encoding must give the same bytes, which also pins the order
    // of the keys, the spelling of the numbers and the mac.
    EXPECT_EQ(ProtectedStore::encode(expected, key), slurp(path));
}

// ---------------------------------------------------------------- damage at load

const Map older = {{"coina", 40}, {"coinb", 5}, {"speed", 0.1}};
// Both coin values differ from those in older, so the map alone tells whether the file or its
// backup was loaded. In both maps coinb is an eighth of coina: 40 and 5, 120 and 15.
const Map newer = {{"coina", 120}, {"coinb", 15}, {"speed", 0.1}};

// Changes the first match only, in its own copy of s. A pattern that isn't there fails the test,
// since otherwise undamaged bytes would be passed on as damaged ones. It uses EXPECT because
// ASSERT can't be used in a function that returns a value.
std::string replace_once(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The npos case must be caught here, as replace throws when its position lies past the end.
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

// One way to spoil a save: apply gets the bytes of a good file and returns what is to be written
// in its place. The name ends up in the test's name.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
};

// The edits work on an encoding of newer, so patterns such as "=120" and "coina=" have to occur in
// it. If newer gets other numbers, these rows must follow.
const Damage damages[] = {
    {"flipped byte in a value",
     [](const std::string& s) { return replace_once(s, "=120", "=920"); }},
    {"value edited with a mac made under another secret",
     [](const std::string&) {
         // The forged pair keeps the eighth, 999999 / 8 = 124999.875, so the values agree with
         // each other and the mac is what gives them away.
         return ProtectedStore::encode({{"coina", 999999}, {"coinb", 124999.875}}, "guess");
     }},
    {"truncated half way", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    {"last newline cut", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
    {"wrong header",
     [](const std::string& s) { return replace_once(s, "corvex-save 1", "corvex-save 2"); }},
    {"mac line missing", [](const std::string& s) { return s.substr(0, s.find("mac=")); }},
    {"edited key", [](const std::string& s) { return replace_once(s, "coina=", "coinz="); }},
    {"line added after the mac", [](const std::string& s) { return s + "coina=1\n"; }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"garbage binary",
     [](const std::string&) {
         std::string g;
         // Repeatable bytes instead of random ones. As 37 is odd, the first 256 steps reach each
         // byte value once, starting from 11, so zero bytes and newlines are among them.
         for (int i = 0; i < 300; ++i) g += static_cast<char>((i * 37 + 11) % 256);
         return g;
     }},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {
protected:
    // Must stay above path, which is built from it: members are initialised in the order they are
    // declared.
    test::TempFolder dir;
    std::string path = dir / "gdata.pnm";

    /** Writes the damaged file over a good save and returns its bytes. */
    std::string damage() {
        std::string error;
        // A file already at path becomes the backup through this save; with none there, no backup
        // exists afterwards. That is the whole difference between the two tests below.
        EXPECT_TRUE(ProtectedStore::save(path, newer, secret, &error)) << error;
        const std::string bad = GetParam().apply(slurp(path));
        // Written straight to path and not through the store, so the backup stays as the save left
        // it.
        spit(path, bad);
        return bad;
    }
};

TEST_P(DamagedFile, IsMovedAsideAndTheBackupLoaded) {
    // Becomes the .bak file when damage() saves newer over it.
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    const std::string bad = damage();

    const auto r = ProtectedStore::load(path, secret);
    // The status tells what happened to the main file, the source tells where the values came
    // from. So a load can report bad_check and still return a full map.
    EXPECT_EQ(r.status, Status::bad_check);
    EXPECT_EQ(r.source, Source::backup);
    EXPECT_EQ(r.map, older);
    // Load moves the bad file away but doesn't copy the backup into its place, so path stays
    // vacant until the next save.
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(slurp(path + ".bad-1"), bad);
    EXPECT_NE(r.message.find("gdata.pnm failed its check"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("moved to gdata.pnm.bad-1, loaded the backup"), std::string::npos)
        << r.message;
}

TEST_P(DamagedFile, WithoutABackupStartsEmpty) {
    // With just one save made, there is no .bak to fall back on.
    const std::string bad = damage();

    const auto r = ProtectedStore::load(path, secret);
    EXPECT_EQ(r.status, Status::bad_check);
    EXPECT_EQ(r.source, Source::empty);
    EXPECT_TRUE(r.map.empty());
    // The damaged bytes are kept even when nothing could be loaded instead of them.
    EXPECT_EQ(slurp(path + ".bad-1"), bad);
    EXPECT_NE(r.message.find("no backup, starting empty"), std::string::npos) << r.message;
}

// GoogleTest allows only letters, digits and underscores here and wants each name once, so "wrong
// header" becomes wrong_header. Two rows must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFile, ::testing::ValuesIn(damages), [](const auto& row) {
    std::string n;
    for (const char* c = row.param.name; *c; ++c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return n;
});

TEST(ProtectedStoreLoad, BadStartsInARowNeverOverwriteAnEarlierBadFile) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    spit(path, "first bad start");
    EXPECT_EQ(ProtectedStore::load(path, secret).source, Source::empty);
    // The first load has moved the earlier file to .bad-1, so path is vacant again and that number
    // is taken.
    spit(path, "second bad start");
    const auto r = ProtectedStore::load(path, secret);
    EXPECT_EQ(slurp(path + ".bad-1"), "first bad start");
    EXPECT_EQ(slurp(path + ".bad-2"), "second bad start");
    EXPECT_NE(r.message.find("moved to gdata.pnm.bad-2"), std::string::npos) << r.message;
}

TEST(ProtectedStoreLoad, ABadBackupIsMovedAsideToo) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    spit(path, "bad main");
    spit(path + ".bak", "bad backup");

    const auto r = ProtectedStore::load(path, secret);
    EXPECT_EQ(r.source, Source::empty);
    EXPECT_TRUE(r.map.empty());
    EXPECT_EQ(slurp(path + ".bad-1"), "bad main");
    // The backup is numbered under its own name, so it starts at 1 again although the main file
    // has just used .bad-1.
    EXPECT_EQ(slurp(path + ".bak.bad-1"), "bad backup");
    EXPECT_NE(r.message.find("starting empty"), std::string::npos) << r.message;
}

TEST(ProtectedStoreLoad, AFolderInThePlaceOfTheFileIsLeftThenMovedAsideBySaving) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    // Two saves leave older in the backup and newer in the file, which then gives way to a folder
    // of the same name.
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);

    const auto r = ProtectedStore::load(path, secret);
    // There are no contents to check in a folder, so the status is unreadable and not bad_check,
    // and load leaves it alone. Saves are not held back, because the next one can move the folder
    // aside.
    EXPECT_EQ(r.status, Status::unreadable);
    EXPECT_EQ(r.map, older);
    EXPECT_FALSE(r.hold_saves);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;

    std::string error;
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret, &error)) << error;
    // The save has to clear the name first, as a file can't be renamed over a folder.
    EXPECT_TRUE(std::filesystem::is_directory(path + ".bad-1"));
    EXPECT_EQ(ProtectedStore::read(path, secret).map, newer);
}

TEST(ProtectedStoreLoad, MissingFileFallsBackToTheBackupElseEmpty) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    // Nothing has been saved yet, so the file and the backup are both missing.
    auto r = ProtectedStore::load(path, secret);
    EXPECT_EQ(r.status, Status::missing);
    EXPECT_EQ(r.source, Source::empty);
    EXPECT_NE(r.message.find("no gdata.pnm"), std::string::npos) << r.message;

    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));
    // Takes away newer only; older is still in the backup that the second save made.
    std::filesystem::remove(path);
    r = ProtectedStore::load(path, secret);
    EXPECT_EQ(r.source, Source::backup);
    EXPECT_EQ(r.map, older);
}

/** Makes reading one path fail with err for as long as it lives, as a flaky disk would. */
class ReadFault {
public:
    ReadFault(std::string path, int err) {
        // The lambda keeps its own copy of the path, so the fault doesn't depend on the caller's
        // string. Returning 0 means no fault, which lets other paths be read as usual.
        ProtectedStore::set_read_fault(
            [path, err](const std::string& p) { return p == path ? err : 0; });
    }
    // The hook is static, so one left in place would reach into later tests. Clearing it in the
    // destructor also covers a test that returns early on a failed ASSERT.
    ~ReadFault() { ProtectedStore::set_read_fault({}); }
};

struct Unreachable {
    const char* name;
    // The errno the read fails with; its strerror text has to appear in the message.
    int err;
    bool backup;  // the backup is out of reach (the file itself is missing) instead of the file
};

class UnreadableFile : public ::testing::TestWithParam<Unreachable> {};

TEST_P(UnreadableFile, IsLeftAsItIsAndNoSaveReplacesIt) {
    const Unreachable c = GetParam();
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));
    // Load turns to the backup when the file gives it nothing, so the file has to go for the fault
    // on the .bak to matter.
    if (c.backup) std::filesystem::remove(path);
    const std::string out_of_reach = c.backup ? path + ".bak" : path;
    const std::string bytes = slurp(out_of_reach);

    // Declared outside the block because the result is needed after the fault has been lifted.
    ProtectedStore::LoadResult r;
    {
        ReadFault fault(out_of_reach, c.err);
        r = ProtectedStore::load(path, secret);
    }
    // With the file out of reach, older comes from the backup. With the backup out of reach there
    // is nothing left to load, and the map is empty.
    EXPECT_EQ(r.map, c.backup ? Map{} : older);
    // Saving now would put old or empty values over data that may be intact, so the result tells
    // the caller to hold its saves.
    EXPECT_TRUE(r.hold_saves);
    EXPECT_EQ(slurp(out_of_reach), bytes);
    // A failed read is no proof of damage, so the file isn't moved aside as one that fails its
    // check would be.
    EXPECT_FALSE(exists(out_of_reach + ".bad-1"));
    const std::string told = "could not be read (" + std::string(std::strerror(c.err)) + ")";
    EXPECT_NE(r.message.find(told + ", left as it is"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("nothing is saved this run"), std::string::npos) << r.message;

    // Once it can be read again, it is all there.
    const auto later = ProtectedStore::load(path, secret);
    // Newer returns from the file, or older from the backup. Neither would, had the first load
    // moved or rewritten what it couldn't read.
    EXPECT_EQ(later.map, c.backup ? older : newer) << later.message;
    EXPECT_FALSE(later.hold_saves);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnreadableFile,
                         ::testing::Values(Unreachable{"PermissionDenied", EACCES, false},
                                           Unreachable{"IoError", EIO, false},
                                           Unreachable{"BackupIoError", EIO, true}),
                         test::CaseName{});

TEST(ProtectedStoreLoad, ANamedPipeDoesNotHangTheStart) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));
    std::filesystem::remove(path);
    // Opening a pipe for reading normally waits for a writer, and here none comes, so a plain open
    // in load would block for good.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);

    // A second thread turns a blocked load into a failure after five seconds. The async policy
    // matters: a deferred call would start only in get(), on this thread, and could then hang it.
    auto pending =
        std::async(std::launch::async, [&] { return ProtectedStore::load(path, secret); });
    if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Records the failure without returning. Leaving here would hang too, because the future's
        // destructor waits for the thread.
        ADD_FAILURE() << "load blocked on the pipe";
        // Lets the stuck reader go so the test can end.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    }
    const auto r = pending.get();
    EXPECT_EQ(r.status, Status::unreadable);
    EXPECT_EQ(r.map, older);
    EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;
    struct stat st;
    // lstat looks at the entry itself and follows no link, so this proves the pipe is still in its
    // place.
    EXPECT_TRUE(::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

struct Size {
    const char* name;
    // Wide enough for the largest row: 3 << 30 is 3221225472, more than a signed 32-bit number
    // holds.
    uintmax_t bytes;
    bool read;  // small enough to be read (and then fail its check)
};

class OversizedFile : public ::testing::TestWithParam<Size> {};

TEST_P(OversizedFile, IsNotReadButKept) {
    const Size c = GetParam();
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));
    // Sparse: costs no disk, and nothing unless someone reads it.
    std::filesystem::resize_file(path, c.bytes);

    const auto r = ProtectedStore::load(path, secret);
    EXPECT_EQ(r.map, older);
    // Saves may go on although the file wasn't read, since the next one moves it aside whole.
    EXPECT_FALSE(r.hold_saves);
    // A file that is read fails its check, because resizing changed what the mac covers. Load has
    // then already moved it, so the checks below on a file left in place don't apply.
    if (c.read) {
        EXPECT_EQ(r.status, Status::bad_check);
        EXPECT_EQ(std::filesystem::file_size(path + ".bad-1"), c.bytes);
        return;
    }
    // Above the cap the size alone decides. No contents were judged, so the status isn't bad_check
    // and the file stays at path.
    EXPECT_EQ(r.status, Status::unreadable);
    EXPECT_NE(r.message.find("too large (" + std::to_string(c.bytes) + " bytes)"),
              std::string::npos)
        << r.message;
    EXPECT_EQ(std::filesystem::file_size(path), c.bytes);

    // The next save puts it aside whole instead of replacing it.
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));
    EXPECT_EQ(ProtectedStore::read(path, secret).map, newer);
    EXPECT_EQ(std::filesystem::file_size(path + ".bad-1"), c.bytes);
}

// The first two rows stand on either side of the limit, which is inclusive: a file of exactly
// max_file_bytes is read, one more byte is too many.
INSTANTIATE_TEST_SUITE_P(Sizes, OversizedFile,
                         ::testing::Values(Size{"AtTheCap", ProtectedStore::max_file_bytes, true},
                                           Size{"OneOverTheCap", ProtectedStore::max_file_bytes + 1,
                                                false},
                                           Size{"ThreeGigabytes", uintmax_t{3} << 30, false}),
                         test::CaseName{});

// ---------------------------------------------------------------- saving

TEST(ProtectedStoreSave, KeepsThePreviousGoodFileAsTheBackup) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    const Map third = {{"coina", 7}};
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));
    ASSERT_TRUE(ProtectedStore::save(path, third, secret));
    EXPECT_EQ(ProtectedStore::read(path, secret).map, third);
    // The backup lags one save behind: after older, newer and third it holds newer, and older is
    // gone.
    EXPECT_EQ(ProtectedStore::read(path + ".bak", secret).map, newer);
    EXPECT_FALSE(exists(path + ".tmp"));

    // A damaged current file must not push the good backup out.
    spit(path, "damaged");
    // The current file fails its check at this point, so the save doesn't make it the backup.
    // Newer stays there and older goes into path.
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    EXPECT_EQ(ProtectedStore::read(path + ".bak", secret).map, newer);
}

class CrashDuringSave : public ::testing::TestWithParam<ProtectedStore::StopAt> {};

TEST_P(CrashDuringSave, LosesNothing) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    ASSERT_TRUE(ProtectedStore::save(path, newer, secret));

    // The stop point ends this save early, so it returns false. Its map, with coina at 1, must not
    // turn up in anything loaded below.
    EXPECT_FALSE(ProtectedStore::save(path, {{"coina", 1}}, secret, nullptr, GetParam()));
    const auto r = ProtectedStore::load(path, secret);
    // The source must be the file and not the backup: at either stop point path still holds a
    // whole save.
    EXPECT_EQ(r.source, Source::file) << r.message;
    EXPECT_EQ(r.map, newer);

    // The next save after the restart goes through despite the leftover tmp file.
    const Map after = {{"coina", 2}};
    ASSERT_TRUE(ProtectedStore::save(path, after, secret));
    EXPECT_EQ(ProtectedStore::load(path, secret).map, after);
    // The backup is the last save that was completed, not the one broken off.
    EXPECT_EQ(ProtectedStore::read(path + ".bak", secret).map, newer);
}

INSTANTIATE_TEST_SUITE_P(StopPoints, CrashDuringSave,
                         ::testing::Values(ProtectedStore::StopAt::after_tmp,
                                           ProtectedStore::StopAt::after_backup));

struct Obstacle {
    const char* name;
    // Puts something at a name the save needs, next to path. The victim is a file outside the
    // store, which must come through unchanged.
    std::function<void(const std::string& path, const std::string& victim)> place;
};

class InTheWayOfASave : public ::testing::TestWithParam<Obstacle> {};

TEST_P(InTheWayOfASave, DoesNotStopIt) {
    test::TempFolder dir;
    const std::string path = dir / "gdata.pnm";
    const std::string victim = dir / "someone_elses_file";
    spit(victim, "not ours");
    ASSERT_TRUE(ProtectedStore::save(path, older, secret));
    GetParam().place(path, victim);

    // The first save meets the obstacle. The second shows that the way is clear and that the first
    // left a file fit to become the backup, which is then newer.
    for (const Map& map : {newer, older}) {
        std::string error;
        ASSERT_TRUE(ProtectedStore::save(path, map, secret, &error)) << error;
        EXPECT_EQ(ProtectedStore::load(path, secret).map, map);
    }
    EXPECT_EQ(ProtectedStore::read(path + ".bak", secret).map, newer);
    EXPECT_FALSE(exists(path + ".tmp"));
    // Opening the .tmp link for writing would have emptied this file, so the save has to replace
    // the link instead of following it.
    EXPECT_EQ(slurp(victim), "not ours");
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, InTheWayOfASave,
    ::testing::Values(Obstacle{"FolderAsTmp",
                               [](const std::string& p, const std::string&) {
                                   // The inner folder matters: a plain remove clears an empty
                                   // folder but fails on one that holds something.
                                   std::filesystem::create_directories(p + ".tmp/inside");
                               }},
                      Obstacle{"SymlinkAsTmp",
                               [](const std::string& p, const std::string& victim) {
                                   std::filesystem::create_symlink(victim, p + ".tmp");
                               }},
                      Obstacle{"FolderAsBackup",
                               [](const std::string& p, const std::string&) {
                                   std::filesystem::create_directories(p + ".bak/inside");
                               }}),
    test::CaseName{});

TEST(ProtectedStoreSave, CreatesTheDataFolderAndReportsWhatFailed) {
    test::TempFolder dir;
    // Three levels are missing, so the save has to create the whole chain of folders.
    const std::string nested = dir / "not/yet/there/gdata.pnm";
    ASSERT_TRUE(ProtectedStore::save(nested, older, secret));
    EXPECT_EQ(ProtectedStore::read(nested, secret).map, older);

    // A plain file stands where the folder would have to be, so nothing can be created below it.
    spit(dir / "plain_file", "x");
    std::string error;
    EXPECT_FALSE(ProtectedStore::save(dir / "plain_file/gdata.pnm", older, secret, &error));
    // The message names the .tmp file, because the new contents go there before they reach path.
    EXPECT_NE(error.find("gdata.pnm.tmp"), std::string::npos) << error;
}

}  // namespace
