/*
 * Checks the INI reader from single numbers up to whole files, and the validators built on it.
 * Text is parsed from memory for lookups and defaults, then from files in a temporary folder for
 * load errors. The later tests check the rule for remote data: a file counts only if its data
 * section exists, isn't empty and holds nothing but finite numbers. The download tests use that
 * same check to decide whether a fetched file may replace the old one.
 */
#include "engine/services/ini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/local_files.h"

namespace {

using svc_test::spit;
using svc_test::TempDir;

// Holds both comment signs, spaces around the equals sign, an inline comment, an empty value and a
// repeated key, so one parse covers these forms.
const char* const good_ini =
    "; comment\n"
    "# another\n"
    "[data]\n"
    "ads_value = 99\n"
    "ads_time=45.5 ; inline comment\n"
    "negative = -2e3\n"
    "signed = +7\n"
    "[names]\n"
    "title = Corvex Run\n"
    "empty =\n"
    "twice = first\n"
    "twice = second\n";

TEST(IniFile, ReadsNumbersAndTextOrFallsBackToTheDefault) {
    auto ini = eng::IniFile::parse(good_ini);
    ASSERT_TRUE(ini);
    // Appears nowhere in the text, so getting it back can only mean the fallback was used.
    const double def = -123;
    struct Case {
        const char* section;
        const char* key;
        double number;
    };
    // A present value that isn't a number, such as title or empty, gives the default just as a
    // missing key does. DATA fails to match data, so section names are case-sensitive.
    for (Case c :
         {Case{"data", "ads_value", 99}, Case{"data", "ads_time", 45.5},
          Case{"data", "negative", -2000}, Case{"data", "signed", 7}, Case{"data", "missing", def},
          Case{"nosection", "ads_value", def}, Case{"names", "title", def},
          Case{"names", "empty", def}, Case{"DATA", "ads_value", def}}) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        EXPECT_EQ(ini->number(c.section, c.key, def), c.number);
    }
    EXPECT_EQ(ini->text("names", "title", "x"), "Corvex Run");
    // Present but empty is not the same as missing: text returns the empty value here, and the
    // default only for nothing.
    EXPECT_EQ(ini->text("names", "empty", "x"), "");
    EXPECT_EQ(ini->text("names", "twice", "x"), "second");
    EXPECT_EQ(ini->text("names", "nothing", "x"), "x");
    EXPECT_TRUE(ini->has("names", "empty"));
    EXPECT_FALSE(ini->has("names", "nothing"));
    EXPECT_FALSE(ini->has("data", "title"));
}

TEST(IniFile, NumbersMustBeFiniteAndWhollyNumeric) {
    // The C library's strtod would take 0x10, inf and nan, and would stop quietly after the 12 of
    // 12abc. 1e999 is well formed but overflows a double.
    for (const char* text : {"abc", "12abc", "1,5", "0x10", "inf", "-inf", "nan", "1e999", "--1",
                             "+-1", "++1", "", "1 2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(eng::parse_number(text));
    }
    EXPECT_EQ(eng::parse_number("0.25"), 0.25);
    // Negative zero compares equal to 0.0, so either sign of zero passes.
    EXPECT_EQ(eng::parse_number("-0"), 0.0);
    EXPECT_EQ(eng::parse_number("1E3"), 1000.0);
}

TEST(IniFile, MissingOrMalformedFilesGiveNothing) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(eng::IniFile::load(dir / "absent.ini", &error));
    EXPECT_NE(error.find("absent.ini"), std::string::npos);

    spit(dir / "html.ini", "<html>\n<body>Not Found</body>\n</html>\n");
    EXPECT_FALSE(eng::IniFile::load(dir / "html.ini", &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);

    // One bad line spoils the whole file, even after good ones. Otherwise a damaged file could be
    // half used.
    spit(dir / "late.ini", "[data]\nads_value=1\nthis line is not ini\n");
    EXPECT_FALSE(eng::IniFile::load(dir / "late.ini"));

    spit(dir / "good.ini", good_ini);
    auto ini = eng::IniFile::load(dir / "good.ini");
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->number("data", "ads_value", 0), 99);
}

TEST(IniFile, RemoteDataNeedsAnAllNumericDataSection) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* text;
        bool valid;
    };
    // The same path is rewritten on each pass, so a case sees only its own text.
    for (Case c : {
             Case{"good", "[data]\nads_value=99\nads_time=45\n", true},
             Case{"one key", "[data]\nads_time=30\n", true},
             Case{"unknown numeric key", "[data]\nads_value=1\nextra=-4.5\n", true},
             Case{"other sections ignored", "[data]\nads_value=1\n[about]\nnote=hello\n", true},
             Case{"non-numeric", "[data]\nads_value=99\nads_time=soon\n", false},
             Case{"unknown text key", "[data]\nads_value=1\nextra=yes\n", false},
             Case{"infinite", "[data]\nads_value=inf\n", false},
             Case{"not a number", "[data]\nads_time=nan\n", false},
             Case{"empty value", "[data]\nads_value=\n", false},
             Case{"no data section", "[other]\nads_value=1\n", false},
             Case{"empty data section", "[data]\n", false},
             Case{"empty file", "", false},
             Case{"not ini", "{\"ads_value\": 99}\n", false},
         }) {
        SCOPED_TRACE(c.name);
        std::string path = dir / "data.ini";
        spit(path, c.text);
        EXPECT_EQ(eng::remote_settings_valid(path), c.valid);
    }
    EXPECT_FALSE(eng::remote_settings_valid(dir / "absent.ini"));
}

TEST(IniFile, RequiredKeysMustBePresent) {
    TempDir dir;
    std::string path = dir / "data.ini";
    spit(path, "[data]\nads_value=99\n");
    EXPECT_TRUE(eng::ini_is_numeric(path, "data", {"ads_value"}));
    EXPECT_FALSE(eng::ini_is_numeric(path, "data", {"ads_value", "ads_time"}));
    // No keys are required here, yet a section that is absent still fails.
    EXPECT_FALSE(eng::ini_is_numeric(path, "other"));
}

}  // namespace
