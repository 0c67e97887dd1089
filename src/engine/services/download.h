#pragma once
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace eng {

/**
 * Checks a finished transfer before it may replace the destination. Runs on the
 * downloader's worker thread, so it must not touch the game.
 */
using DownloadValidator = std::function<bool(const std::string& tmp_path)>;

/** How long and how much one transfer may take. */
struct DownloadLimits {
    double connect_timeout_s = 10;
    double timeout_s = 30;
    long max_bytes = 64 * 1024;
};

/**
 * Fetches files in the background. Each request ends in exactly one AsyncEvent of
 * type download with the request's id: status 0 and result = dest when dest was
 * replaced, status -1 when it failed (dest then is untouched). A failed event's
 * subtype holds a short reason for the log.
 */
class Downloader {
public:
    virtual ~Downloader() = default;

    /**
     * Starts fetching url into dest_path; returns the request id (positive, each
     * larger than the last). Only http:// and https:// are fetched; anything else
     * fails without a transfer. A validator that returns false fails the request.
     * While a transfer into dest_path runs, another request for it starts no
     * second one: it ends with that transfer's result.
     */
    virtual int start(const std::string& url, const std::string& dest_path,
                      DownloadValidator validate = {}) = 0;
    /** Appends the results finished since the last poll (main thread). */
    virtual void poll(std::vector<AsyncEvent>& out) = 0;
    /** Blocks until every started request has finished; results wait for poll(). */
    virtual void wait_all() {}
    /**
     * Stops every running transfer at once and waits for its thread; each ends
     * failed (dest untouched). For quitting, where nothing may wait on the network.
     */
    virtual void cancel_all() {}
};

/** Whether the url is one a downloader may fetch: http or https with a host. */
inline bool download_url_allowed(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) {
        rest = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= url.size()) return false;
    char first = url[rest];
    return first != '/' && first != '?' && first != '#' && first != ':';
}

/** The offline downloader: every request fails, in order, at the next poll. */
class NullDownloader : public Downloader {
public:
    int start(const std::string& url, const std::string& dest_path,
              DownloadValidator validate = {}) override {
        AsyncEvent e;
        e.type = AsyncEvent::Type::download;
        e.id = ++last_id_;
        e.status = -1;
        e.result = dest_path;
        e.subtype = "offline";
        pending_.push_back(std::move(e));
        return last_id_;
    }
    void poll(std::vector<AsyncEvent>& out) override {
        for (AsyncEvent& e : pending_) out.push_back(std::move(e));
        pending_.clear();
    }

private:
    int last_id_ = 0;
    std::vector<AsyncEvent> pending_;
};

}  // namespace eng
