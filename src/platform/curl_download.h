#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/download.h"

namespace plat {

/**
 * Downloads over libcurl, one worker thread per destination. A transfer writes a
 * part file of its own (dest + ".part-" and a unique tail) beside dest and
 * replaces dest by renaming only once the server answered 2xx within the limits
 * and the validator accepted the file; in every other case the part file is
 * removed and dest stays as it was. Redirects are followed only from https to
 * https.
 */
class CurlDownloader : public eng::Downloader {
public:
    explicit CurlDownloader(eng::DownloadLimits limits = {});
    /** Aborts transfers still running and joins their threads; their results are dropped. */
    ~CurlDownloader() override;
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;

    int start(const std::string& url, const std::string& dest_path,
              eng::DownloadValidator validate = {}) override;
    void poll(std::vector<eng::AsyncEvent>& out) override;
    void wait_all() override;
    void cancel_all() override;

    const eng::DownloadLimits& limits() const { return limits_; }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void run(int id, std::string url, std::string dest, eng::DownloadValidator validate);
    void finish(int id, const std::string& dest, int status, std::string reason);
    /** Ends the transfer into dest and every request that joined it. */
    void finish_transfer(int id, const std::string& dest, int status, const std::string& reason);
    void reap(bool all);

    eng::DownloadLimits limits_;
    int last_id_ = 0;
    std::vector<Worker> workers_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<eng::AsyncEvent> finished_;
    // Destinations being written, each with the ids of the requests that joined it.
    std::map<std::string, std::vector<int>> running_;
};

}  // namespace plat
