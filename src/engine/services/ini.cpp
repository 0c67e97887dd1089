/*
 * Reads ini text through the inih parser into nested maps of strings, and converts values to
 * numbers strictly. load() and parse() pass on_value() to the parser to fill the maps, then
 * finish() turns the return code into a file or an error. Values stay text until number() or
 * ini_is_numeric() hands them to parse_number(), so a malformed number does not fail the parse.
 */
#include "engine/services/ini.h"

#include <ini.h>

#include <charconv>
#include <cmath>

namespace eng {

namespace {

struct ParseState {
    std::map<std::string, IniFile::Section, std::less<>>* sections;
};

int on_value(void* user, const char* section, const char* key, const char* value) {
    auto& sections = *static_cast<ParseState*>(user)->sections;
    // Multiline continuations arrive as repeated keys; the last line wins, as for
    // a key given twice.
    sections[section][key] = value;
    // inih takes zero from a handler as an error, so returning 1 accepts the pair.
    return 1;
}

std::optional<IniFile> finish(int rc, IniFile file, std::string* error, const std::string& what) {
    // Any other code drops the whole file, including pairs already stored; a positive code is the
    // line of the first error.
    if (rc == 0) return file;
    if (error) {
        if (rc == -1) {
            *error = what + ": cannot open";
        } else if (rc == -2) {
            *error = what + ": out of memory";
        } else {
            *error = what + ": not ini at line " + std::to_string(rc);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<IniFile> IniFile::load(const std::string& path, std::string* error) {
    IniFile file;
    // The callback writes through this pointer, so file may be moved only after the parse returns.
    ParseState state{&file.sections_};
    int rc = ini_parse(path.c_str(), on_value, &state);
    return finish(rc, std::move(file), error, path);
}

std::optional<IniFile> IniFile::parse(const std::string& text, std::string* error) {
    IniFile file;
    ParseState state{&file.sections_};
    int rc = ini_parse_string(text.c_str(), on_value, &state);
    return finish(rc, std::move(file), error, "text");
}

bool IniFile::has(std::string_view section, std::string_view key) const {
    auto s = sections_.find(section);
    return s != sections_.end() && s->second.find(key) != s->second.end();
}

bool IniFile::has_section(std::string_view section) const {
    return sections_.find(section) != sections_.end();
}

const IniFile::Section& IniFile::section(std::string_view name) const {
    // Static, so the reference returned for an absent section stays valid.
    static const Section empty;
    auto s = sections_.find(name);
    return s == sections_.end() ? empty : s->second;
}

double IniFile::number(std::string_view section, std::string_view key, double def) const {
    const Section& s = this->section(section);
    auto v = s.find(key);
    if (v == s.end()) return def;
    return parse_number(v->second).value_or(def);
}

std::string IniFile::text(std::string_view section, std::string_view key, std::string def) const {
    const Section& s = this->section(section);
    auto v = s.find(key);
    return v == s.end() ? def : v->second;
}

std::optional<double> parse_number(std::string_view text) {
    // from_chars rejects a leading '+', so it is stripped here. The second sign check keeps "+-5"
    // from then reading as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double out = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    // The whole text must be consumed: "1.5x" stops at the x and is rejected, and "1e999" fails as
    // out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also spells out "inf" and "nan"; neither is a usable setting.
    if (!std::isfinite(out)) return std::nullopt;
    return out;
}

bool ini_is_numeric(const std::string& path, std::string_view section,
                    std::initializer_list<std::string_view> required) {
    auto file = IniFile::load(path);
    if (!file) return false;
    const IniFile::Section& values = file->section(section);
    // Without this, an absent section would pass with nothing checked.
    if (values.empty()) return false;
    for (const auto& [key, value] : values) {
        if (!parse_number(value)) return false;
    }
    for (std::string_view key : required) {
        if (values.find(key) == values.end()) return false;
    }
    return true;
}

bool remote_settings_valid(const std::string& path) {
    return ini_is_numeric(path, "data");
}

}  // namespace eng
