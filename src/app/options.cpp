/*
 * Reads the command line into an Options value in one pass from left to right. Each flag either
 * sets a field directly or takes the next argument as its value, and numbers, displays and dates
 * are checked on the spot. The first mistake throws a UsageError naming the flag or argument, so a
 * caller gets complete options or none. A flag given twice keeps its last value.
 */
#include "app/options.h"

#include <charconv>

#include "app/quote.h"

namespace app {

namespace {

// The whole text must be used up, so "12x" and an empty text are refused, as are a leading space
// or plus sign. Both lo and hi are allowed values.
long long to_number(const std::string& flag, const std::string& text, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(flag + ": not a number: " + printable(text));
    if (v < lo || v > hi) throw UsageError(flag + ": out of range: " + printable(text));
    return v;
}

// The month is used as an index, so it must be 1 to 12; parse_options checks that first. Under the
// leap rule 2000 has a 29 February and 1900 does not.
int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

const char* usage() {
    return "usage: corvex [--room NAME] [--headless] [--frames N] [--input FILE] [--dump FILE]\n"
           "              [--screenshot FILE] [--data-dir DIR] [--assets DIR]\n"
           "              [--system windows|android|ios] [--display WxH] [--date YYYY-MM-DD]\n"
           "              [--seed N]\n";
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as a flag. Each call takes one
        // more argument, so a branch must call it only once.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + ": missing value");
            return args[++i];
        };
        if (a == "--room")
            o.room = value();
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--frames")
            o.frames = to_number(a, value(), 0, 100000000);
        else if (a == "--input")
            o.input = value();
        else if (a == "--dump")
            o.dump = value();
        else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--data-dir")
            o.data_dir = value();
        else if (a == "--assets")
            o.assets = value();
        else if (a == "--seed")
            o.seed = static_cast<uint64_t>(to_number(a, value(), 0, INT64_MAX));
        else if (a == "--system") {
            const std::string& s = value();
            if (s == "windows")
                o.system = eng::System::windows;
            else if (s == "android")
                o.system = eng::System::android;
            else if (s == "ios")
                o.system = eng::System::ios;
            else
                throw UsageError("--system: expected windows, android or ios: " + printable(s));
        } else if (a == "--display") {
            const std::string& s = value();
            // Splits at the first x: "1920x1080" gives 1920 and 1080. A second x lands in the
            // height, where to_number refuses it.
            auto x = s.find('x');
            if (x == std::string::npos)
                throw UsageError("--display: expected WxH: " + printable(s));
            // 0 is allowed: the start-up has its own fallback for a display without a size
            o.display_w = static_cast<int>(to_number(a, s.substr(0, x), 0, 100000));
            o.display_h = static_cast<int>(to_number(a, s.substr(x + 1), 0, 100000));
            o.display_given = true;
        } else if (a == "--date") {
            const std::string& s = value();
            // Fixes the length and the dashes first, so the substr positions below are sure to
            // exist.
            if (s.size() != 10 || s[4] != '-' || s[7] != '-')
                throw UsageError("--date: expected YYYY-MM-DD: " + printable(s));
            eng::Date d;
            d.year = static_cast<int>(to_number(a, s.substr(0, 4), 1, 9999));
            d.month = static_cast<int>(to_number(a, s.substr(5, 2), 1, 12));
            d.day = static_cast<int>(to_number(a, s.substr(8, 2), 1, 31));
            // The day has only been held to 31 so far; 2023-02-29 gets this far and fails here
            // against 28.
            if (d.day > days_in_month(d.year, d.month))
                throw UsageError("--date: no such day: " + printable(s));
            o.date = d;
        } else if (a == "--help" || a == "-h")
            o.help = true;
        else
            throw UsageError("unknown argument: " + printable(a));
    }
    return o;
}

}  // namespace app
