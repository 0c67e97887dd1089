/*
 * Reads a replay text into input events sorted by frame. load_replay fetches the file,
 * parse_replay cuts it into lines, and a LineParser turns each line that is not blank into one or
 * two events. The frame of each line is handed to the next as its lower bound, so lines must stand
 * in frame order. Any mistake throws a ReplayError with path and line number, and no partial
 * replay is returned.
 */
#include "app/replay.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/quote.h"
#include "engine/input/keycodes.h"

namespace app {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives a value only if the whole text is a number that fits N; an empty text, trailing characters
// and overflow all give nullopt.
template <typename N>
std::optional<N> parse_number(std::string_view s) {
    N value{};
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

// '\r' counts as a space so that files with Windows line ends parse the same; '\n' does not occur
// here, as parse_replay splits on it.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// end lets the pad name be cut from the raw line, with the spaces inside it intact.
struct Token {
    std::string_view text;
    std::size_t end;  // offset just past the token in the line
};

// For "10 down a" the tokens end at 2, 7 and 9. They are views into the line, so its text must
// outlive them.
std::vector<Token> split(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !is_space(line[i])) ++i;
        out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

// Takes a name in any case or the code itself as a number from pad_first to pad_last; -1 means
// neither.
int pad_button_code(std::string_view name) {
    static constexpr std::pair<std::string_view, int> names[] = {
        {"face1", 32769},     {"face2", 32770},     {"face3", 32771},    {"face4", 32772},
        {"lshoulder", 32773}, {"rshoulder", 32774}, {"ltrigger", 32775}, {"rtrigger", 32776},
        {"select", 32777},    {"start", 32778},     {"lstick", 32779},   {"rstick", 32780},
        {"padu", 32781},      {"padd", 32782},      {"padl", 32783},     {"padr", 32784},
    };
    const std::string l = lower(name);
    for (const auto& [n, code] : names) {
        if (l == n) return code;
    }
    if (auto n = parse_number<int>(name);
        n && *n >= eng::key::pad_first && *n <= eng::key::pad_last) {
        return *n;
    }
    return -1;
}

/** The line up to a '#' that starts it or follows a space: the rest is a comment. */
std::string_view without_comment(std::string_view line) {
    // "10 down a # jump" loses its end, while a '#' inside a word, as in a pad called "Pad#2",
    // stays.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || is_space(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

// Parses one line by token position: 0 is the frame, 1 the event, the rest depends on the event.
// It holds views of the text and a reference to the path, so both must outlive it.
class LineParser {
public:
    LineParser(std::string_view line, const std::string& path, int number)
        : line_(without_comment(line)), tokens_(split(line_)), path_(path), number_(number) {}

    bool blank() const { return tokens_.empty(); }

    /** Parses the line, whose frame must not come before earliest; returns its frame. */
    long parse(std::vector<ReplayEvent>& out, long earliest) {
        using T = eng::InputEvent::Type;
        const std::string_view frame_text = need(0, "frame");
        const auto frame = parse_number<long>(frame_text);
        if (!frame) {
            // The number parser fails alike for a word and for a number too large for a long; a
            // text of digits alone must be the second case.
            const bool digits =
                frame_text.find_first_not_of("0123456789") == std::string_view::npos;
            fail("frame " + quote(frame_text) + (digits ? " out of range" : " is not a number"));
        }
        if (*frame < 0) fail("bad frame " + quote(frame_text) + " (negative)");
        if (*frame > max_replay_frame) fail("frame " + quote(frame_text) + " out of range");
        // An equal frame is fine, so several lines can share one.
        if (*frame < earliest) {
            fail("frame " + std::to_string(*frame) + " comes before frame " +
                 std::to_string(earliest) + " of an earlier line");
        }

        ReplayEvent ev;
        ev.frame = *frame;
        const std::string what = lower(need(1, "event"));
        if (what == "down" || what == "up" || what == "press") {
            const std::string_view name = need(2, "key");
            const int code = replay_key_code(std::string(name));
            if (code < 0) fail("unknown key " + quote(name));
            end_at(3);
            ev.input = eng::InputEvent{what == "up" ? T::key_up : T::key_down};
            ev.input.code = code;
            out.push_back(ev);
            // A press is a down in its frame and an up in the next: "10 press space" gives a down
            // at 10 and an up at 11.
            if (what == "press") {
                ev.frame = *frame + 1;
                ev.input.type = T::key_up;
                out.push_back(ev);
            }
        } else if (what == "touch" || what == "pointer") {
            const double x = coordinate(2, "x");
            const double y = coordinate(3, "y");
            const std::string action = lower(need(4, "down or up"));
            const bool touch = what == "touch";
            if (action == "down") {
                ev.input = eng::InputEvent{touch ? T::touch_down : T::pointer_down};
            } else if (action == "up") {
                ev.input = eng::InputEvent{touch ? T::touch_up : T::pointer_up};
            } else if (touch && action == "move") {
                // Only a touch can move; "pointer ... move" falls through to the error below.
                ev.input = eng::InputEvent{T::touch_move};
            } else {
                fail("expected down or up, got " + quote(tokens_[4].text));
            }
            // The index after the last token used. A touch may name a finger at 5, as in "5 touch
            // 10 20 down 1"; for a pointer the same token is refused as trailing.
            std::size_t next = 5;
            if (touch && tokens_.size() > 5) {
                const auto finger = parse_number<int>(tokens_[5].text);
                if (!finger || *finger < 0) {
                    fail("bad finger " + quote(tokens_[5].text));
                }
                ev.input.finger = *finger;
                next = 6;
            }
            end_at(next);
            ev.input.x = x;
            ev.input.y = y;
            out.push_back(ev);
        } else if (what == "pad") {
            const std::string_view slot_text = need(2, "pad slot");
            const auto slot = parse_number<int>(slot_text);
            if (!slot || *slot < 0 || *slot >= eng::Input::pad_slots) {
                fail("bad pad slot " + quote(slot_text));
            }
            const std::string action = lower(need(3, "pad action"));
            if (action == "connect") {
                need(4, "pad name");
                // The name is the rest of the line after "connect", not one token, so "My  Pad"
                // keeps both its spaces. need() has made sure that something follows.
                std::string_view name = line_.substr(tokens_[3].end);
                while (!name.empty() && is_space(name.front())) name.remove_prefix(1);
                while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
                ev.input = eng::InputEvent{T::pad_connect};
                ev.input.name = std::string(name);
            } else if (action == "disconnect") {
                end_at(4);
                ev.input = eng::InputEvent{T::pad_disconnect};
            } else if (action == "down" || action == "up") {
                const std::string_view button = need(4, "pad button");
                const int code = pad_button_code(button);
                if (code < 0) fail("unknown pad button " + quote(button));
                end_at(5);
                ev.input = eng::InputEvent{action == "down" ? T::pad_down : T::pad_up};
                ev.input.code = code;
            } else {
                fail("unknown pad action " + quote(tokens_[3].text));
            }
            // For pad events the finger field carries the slot.
            ev.input.finger = *slot;
            out.push_back(ev);
        } else if (what == "advert") {
            ev.kind = ReplayEvent::Kind::advert;
            // Kept in the case it was written in, unlike the event word.
            ev.advert_type = std::string(need(2, "advert type"));
            end_at(3);
            out.push_back(ev);
        } else {
            fail("unknown event " + quote(tokens_[1].text));
        }
        // The frame as written, even after a press: the next line may still use frame 10 although
        // an up for 11 is already in the list.
        return *frame;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const {
        throw ReplayError(path_ + ":" + std::to_string(number_) + ": " + reason);
    }

    std::string_view need(std::size_t i, const char* what) const {
        if (i >= tokens_.size()) fail(std::string("missing ") + what);
        return tokens_[i].text;
    }

    // Refuses any token from index i on, so a mistyped extra word is reported and not silently
    // ignored.
    void end_at(std::size_t i) const {
        if (tokens_.size() > i) fail("trailing " + quote(tokens_[i].text));
    }

    double coordinate(std::size_t i, const char* what) const {
        const std::string_view text = need(i, what);
        const auto v = parse_number<double>(text);
        if (!v) fail(std::string("bad ") + what + " " + quote(text));
        return *v;
    }

    // The order of these two members matters: line_ is set first, without its comment, and tokens_
    // is split from it, so the token offsets count from the start of line_.
    std::string_view line_;
    std::vector<Token> tokens_;
    const std::string& path_;
    int number_;
};

}  // namespace

// Tries a single character, then the names, f1 to f12, numpad digits and last a plain key code. -1
// means unknown.
int replay_key_code(const std::string& name) {
    namespace k = eng::key;
    if (name.empty()) return -1;
    // A single digit is the digit key and not a code: "5" gives digit0 + 5. Codes below 10
    // therefore cannot be written as plain numbers.
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return k::letter_a + (c - 'A');
        if (c >= '0' && c <= '9') return k::digit0 + (c - '0');
        return -1;
    }
    static constexpr std::pair<std::string_view, int> names[] = {
        {"escape", k::escape}, {"return", k::enter}, {"enter", k::enter},
        {"space", k::space},   {"left", k::left},    {"right", k::right},
        {"up", k::up},         {"down", k::down},    {"backspace", k::backspace},
        {"tab", k::tab},       {"shift", k::shift},  {"control", k::control},
        {"alt", k::alt},
    };
    const std::string l = lower(name);
    for (const auto& [n, code] : names) {
        if (l == n) return code;
    }
    const std::string_view sv = l;
    // Names beginning with f must be in the table above, since from here on the rest has to be a
    // number: "f5" gives f1 + 4, "f13" gives -1.
    if (sv.starts_with("f")) {
        if (auto n = parse_number<int>(sv.substr(1)); n && *n >= 1 && *n <= 12) {
            return k::f1 + *n - 1;
        }
        return -1;
    }
    if (sv.starts_with("numpad")) {
        // The size check allows one digit after "numpad", so "numpad05" is refused although its
        // number is in range.
        if (auto n = parse_number<int>(sv.substr(6)); n && *n >= 0 && *n <= 9 && sv.size() == 7) {
            return k::numpad0 + *n;
        }
        return -1;
    }
    if (auto n = parse_number<int>(sv); n && *n >= 1 && *n < k::count) return *n;
    return -1;
}

std::vector<ReplayEvent> parse_replay(const std::string& text, const std::string& path) {
    std::vector<ReplayEvent> out;
    std::string_view rest = text;
    int number = 0;
    long earliest = 0;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++number;
        LineParser parser(line, path, number);
        if (!parser.blank()) earliest = parser.parse(out, earliest);
    }
    // The up of a press can stand before events of an earlier frame: "10 press a" and then "10
    // down b" give frames 10, 11, 10. A stable sort makes that 10, 10, 11 and keeps events of one
    // frame in the order written.
    std::stable_sort(out.begin(), out.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    return out;
}

std::vector<ReplayEvent> load_replay(const std::string& path) {
    std::error_code ec;
    // Asked first because opening a folder as a file can succeed on some systems. If the question
    // itself fails, the answer is false and the open below reports the problem.
    if (std::filesystem::is_directory(path, ec)) throw ReplayError(path + ": is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError(path + ": cannot open");
    std::ostringstream text;
    // An empty file sets the fail state on text, not on in, and so gives an empty replay and no
    // error.
    text << in.rdbuf();
    if (in.bad()) throw ReplayError(path + ": cannot read");
    return parse_replay(text.str(), path);
}

}  // namespace app
