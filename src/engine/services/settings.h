#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/download.h"
#include "engine/services/ini.h"

namespace eng {

/**
 * The game's settings file: the addresses it contacts, the advert identifiers, the
 * links it opens and the save key. Everything outside the code that may change
 * between builds lives there, so nothing of the kind is written in the code.
 *
 *     [remote]   url, file, connect_timeout, timeout, max_bytes
 *     [adverts]  android_app_id, android_interstitial_primary, ...
 *     [links]    store_page, social_page, post_link
 *     [save]     key
 */
class Settings {
public:
    using Warn = std::function<void(const std::string&)>;

    /**
     * Reads path. A file that is missing or not ini leaves every lookup at its
     * default and says so once through warn (standard error when none is given).
     */
    static Settings load(const std::string& path, const Warn& warn = {});
    /** Settings with nothing in them: every lookup gives its default. */
    Settings() = default;

    bool loaded() const { return file_.has_value(); }
    bool has(std::string_view section, std::string_view key) const;
    std::string get(std::string_view section, std::string_view key, std::string def = {}) const;
    double number(std::string_view section, std::string_view key, double def) const;

    /** [remote] url: the remote data file's address; empty when not configured. */
    std::string remote_url() const { return get("remote", "url"); }
    /** [remote] connect_timeout, timeout (seconds) and max_bytes, each defaulted. */
    DownloadLimits download_limits() const;

private:
    std::optional<IniFile> file_;
};

}  // namespace eng
