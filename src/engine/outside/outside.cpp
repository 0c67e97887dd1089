/*
 * Passes analytics, sharing and link requests to the ServiceHost as named records. Analytics
 * events also go to a log under the host's data folder, and accepted links go on to the opener
 * callback when one is set. The platform, file and address checks run before the record is made,
 * so they decide what gets recorded.
 */
#include "engine/outside/outside.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/service_host.h"

namespace eng {

namespace {
// Only s is folded to lower case, so the prefix must already be lower case.
bool starts_with_nocase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool web_address(const std::string& url) {
    // A bare scheme opens nothing useful and some openers treat it as a local path.
    auto has_host = [&](size_t skip) { return url.size() > skip && url[skip] != '/'; };
    return (starts_with_nocase(url, "https://") && has_host(8)) ||
           (starts_with_nocase(url, "http://") && has_host(7));
}
}  // namespace

Outside::Outside(ServiceHost& host) : host_(host) {}

std::string Outside::analytics_log_path() const {
    if (host_.data_dir().empty()) return "";
    return (std::filesystem::path(host_.data_dir()) / "analytics.log").string();
}

void Outside::analytics(const std::string& name, const std::string& p1, const std::string& p2,
                        const std::string& p3) {
    if (host_.system() != System::android) return;
    host_.record_service("analytics", {name, p1, p2, p3});
    std::string path = analytics_log_path();
    if (path.empty()) return;
    nlohmann::json line = {
        {"frame", host_.frame_count()}, {"event", name}, {"p1", p1}, {"p2", p2}, {"p3", p3}};
    // A log that cannot be written must not stop the game.
    std::ofstream out(path, std::ios::app);
    // Without the replace handler, dump would throw on text that is not valid UTF-8. The -1 indent
    // keeps the event on one line.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void Outside::share_setup(const std::string& app_id) {
    host_.record_service("share", {"setup", app_id});
}

bool Outside::share_image(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error_code overload turns a filesystem error into false instead of an exception.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    host_.record_service("share", {path, text});
    return true;
}

void Outside::post_link(const std::string& url, const std::string& title, const std::string& text) {
    host_.record_service("share", {"post", url, title, text});
}

bool Outside::open_url(const std::string& url) {
    if (!web_address(url)) {
        host_.record_service("link", {url, "refused"});
        return false;
    }
    // Recorded before the opener runs. The result is true once the address passes the check, even
    // with no opener set.
    host_.record_service("link", {url});
    if (opener_) opener_(url);
    return true;
}

}  // namespace eng
