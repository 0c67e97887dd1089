#pragma once
#include <functional>
#include <string>
#include <utility>

namespace eng {

class ServiceHost;

/**
 * The local stand-ins for the other outside services: analytics, sharing an
 * image, posting a link, and opening web addresses. Each call is recorded as a
 * service call of the host so the state dump and tests can see what was asked.
 */
class Outside {
public:
    /** Opens an address for real (the app layer sets one on a real window). */
    using Opener = std::function<void(const std::string& url)>;

    explicit Outside(ServiceHost& host);

    /**
     * An analytics event. Only the Android build sends them: there it is recorded
     * and appended as a JSON line to analytics.log in the data folder; elsewhere
     * nothing happens.
     */
    void analytics(const std::string& name, const std::string& p1 = "", const std::string& p2 = "",
                   const std::string& p3 = "");

    /** Recorded as "share" {"setup", app_id}. */
    void share_setup(const std::string& app_id);
    /** Shares an image file with a caption; false, and nothing recorded, when the file is missing.
     */
    bool share_image(const std::string& path, const std::string& text);
    /** Recorded as "share" {"post", url, title, text}. */
    void post_link(const std::string& url, const std::string& title, const std::string& text);

    /**
     * Opens a web address: only http and https are allowed. Recorded as "link" {url},
     * or {url, "refused"} for any other scheme; returns whether it was opened.
     */
    bool open_url(const std::string& url);
    void set_opener(Opener opener) { opener_ = std::move(opener); }

    /** The file analytics lines go to, or "" when there is no data folder. */
    std::string analytics_log_path() const;

private:
    ServiceHost& host_;
    Opener opener_;
};

}  // namespace eng
