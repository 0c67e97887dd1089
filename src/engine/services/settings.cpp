/*
 * Wraps an optional parsed ini file: load fills it, or warns and leaves it empty, and get and
 * number then answer from the file or, without one, with the caller's default. download_limits
 * builds on number and keeps only values in a usable range.
 */
#include "engine/services/settings.h"

#include <iostream>

namespace eng {

Settings Settings::load(const std::string& path, const Warn& warn) {
    Settings s;
    std::string error;
    s.file_ = IniFile::load(path, &error);
    if (!s.file_) {
        std::string line = "settings: " + error + "; using defaults";
        if (warn) {
            warn(line);
        } else {
            std::cerr << line << '\n';
        }
    }
    return s;
}

bool Settings::has(std::string_view section, std::string_view key) const {
    return file_ && file_->has(section, key);
}

std::string Settings::get(std::string_view section, std::string_view key, std::string def) const {
    return file_ ? file_->text(section, key, std::move(def)) : def;
}

double Settings::number(std::string_view section, std::string_view key, double def) const {
    return file_ ? file_->number(section, key, def) : def;
}

DownloadLimits Settings::download_limits() const {
    DownloadLimits d;
    // A zero or negative limit would mean "no limit" to the transfer; keep the default.
    double connect = number("remote", "connect_timeout", d.connect_timeout_s);
    double total = number("remote", "timeout", d.timeout_s);
    double bytes = number("remote", "max_bytes", static_cast<double>(d.max_bytes));
    if (connect > 0) d.connect_timeout_s = connect;
    if (total > 0) d.timeout_s = total;
    // The range is tested on the double before the cast, so 0.5 cannot become 0 and the largest
    // value still fits a 32-bit long; a NaN fails the test and leaves the default.
    if (bytes >= 1 && bytes <= 1e9) d.max_bytes = static_cast<long>(bytes);
    return d;
}

}  // namespace eng
