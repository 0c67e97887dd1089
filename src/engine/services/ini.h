#pragma once
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/**
 * A parsed ini file: [section] headers, key=value lines, ';' and '#' comments.
 * Lookups are case-sensitive; a key given twice keeps its last value.
 */
class IniFile {
public:
    using Section = std::map<std::string, std::string, std::less<>>;

    /**
     * Null when the file is missing, unreadable or not ini (a line that is neither
     * a section, a key=value pair nor a comment). error, when given, says why.
     */
    static std::optional<IniFile> load(const std::string& path, std::string* error = nullptr);
    /** The same for text in memory. */
    static std::optional<IniFile> parse(const std::string& text, std::string* error = nullptr);

    bool has(std::string_view section, std::string_view key) const;
    bool has_section(std::string_view section) const;
    /** The value as a finite number, or def when missing or not one. */
    double number(std::string_view section, std::string_view key, double def) const;
    /** The value as written, or def when missing. */
    std::string text(std::string_view section, std::string_view key, std::string def) const;
    /** A section's keys and values; empty when the section is absent. */
    const Section& section(std::string_view name) const;

private:
    std::map<std::string, Section, std::less<>> sections_;
};

/** The finite number that text spells exactly (decimal, optional sign, exponent). */
std::optional<double> parse_number(std::string_view text);

/**
 * Whether the file at path is ini with a non-empty section whose every value is a
 * finite number and which has each of the required keys. Used to vet downloaded
 * data before it replaces a good copy.
 */
bool ini_is_numeric(const std::string& path, std::string_view section,
                    std::initializer_list<std::string_view> required = {});

/** The remote data file's check: ini whose [data] section is all finite numbers. */
bool remote_settings_valid(const std::string& path);

}  // namespace eng
