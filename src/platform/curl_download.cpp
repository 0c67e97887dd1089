/*
 * Runs HTTP and HTTPS downloads on worker threads and queues their results until the owner drains
 * them with poll. start registers the destination in running_ and launches run, which fetches into
 * a part file through transfer, validates it, renames it over the destination and ends in
 * finish_transfer. Workers and owner share finished_ and running_ under mutex_, plus the atomic
 * stopping_. workers_ and last_id_ have no lock, so the public calls belong on one thread.
 */
#include "platform/curl_download.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace plat {

namespace {

// libcurl needs its global setup done before handles are used from several threads; call_once
// keeps that to one run however many downloaders are built.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one transfer shares with its curl callbacks. It lives on the stack of run, which outlasts
// the transfer.
struct Sink {
    std::FILE* file = nullptr;
    long max_bytes = 0;
    long written = 0;
    bool too_large = false;
    const std::atomic<bool>* stopping = nullptr;
};

// Any return value other than n makes curl abort. The limit is checked before writing: with
// max_bytes 1000 and 900 written, a block of 100 passes and one of 101 stops the transfer.
size_t on_write(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    size_t n = size * count;
    // Servers that send no length, or lie about it, are stopped here.
    if (sink.written + static_cast<long>(n) > sink.max_bytes) {
        sink.too_large = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, sink.file) != n) return 0;
    sink.written += static_cast<long>(n);
    return n;
}

// A nonzero result makes curl give up with CURLE_ABORTED_BY_CALLBACK, which transfer reports as
// "aborted".
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Sink*>(user)->stopping->load() ? 1 : 0;
}

struct Easy {
    CURL* handle = curl_easy_init();
    ~Easy() {
        if (handle) curl_easy_cleanup(handle);
    }
};

bool is_https(const std::string& url) {
    if (url.size() < 8) return false;
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://";
}

/** Fetches url into the open file; returns "" on success or why it failed. */
std::string transfer(const std::string& url, Sink& sink, const eng::DownloadLimits& limits) {
    Easy easy;
    CURL* h = easy.handle;
    if (!h) return "curl init failed";
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps curl from using signals for its timeouts, which do not mix with worker threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits.connect_timeout_s * 1000));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout_s * 1000));
    // Turns down a file by its announced length; on_write covers the bodies this cannot judge.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
    // An http URL that answers with a redirect is not followed, so it fails below as, say, "http
    // 302".
    if (is_https(url)) {
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    } else {
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    // curl calls the progress callback only when NOPROGRESS is off; without this line cancel_all
    // could not interrupt a transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);

    CURLcode rc = curl_easy_perform(h);
    // too_large is tested first because a stop from on_write comes back as a plain write error.
    if (sink.too_large || rc == CURLE_FILESIZE_EXCEEDED) return "too large";
    if (rc == CURLE_ABORTED_BY_CALLBACK) return "aborted";
    if (rc != CURLE_OK) {
        std::string why = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        return why;
    }
    long code = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    // FAILONERROR covers 4xx and 5xx; an unfollowed redirect or other non-2xx ends here.
    if (code < 200 || code > 299) return "http " + std::to_string(code);
    return {};
}

}  // namespace

CurlDownloader::CurlDownloader(eng::DownloadLimits limits) : limits_(limits) {
    global_init();
}

CurlDownloader::~CurlDownloader() {
    cancel_all();
}

void CurlDownloader::cancel_all() {
    // Every transfer's progress callback sees this within about a second, even when stalled.
    stopping_ = true;
    // The flag may drop only after every worker is joined, or a slow one could miss it. Aborted
    // requests still queue a result for poll, and the downloader can be used again.
    reap(true);
    stopping_ = false;
}

int CurlDownloader::start(const std::string& url, const std::string& dest_path,
                          eng::DownloadValidator validate) {
    int id = ++last_id_;
    reap(false);
    // A refused URL still gets an id and a failure event, so the caller learns of it through poll
    // like any other result.
    if (!eng::download_url_allowed(url)) {
        finish(id, dest_path, -1, "refused url");
        return id;
    }
    {
        std::lock_guard lock(mutex_);
        auto [it, fresh] = running_.try_emplace(dest_path);
        // A second writer could rename its file over the first one's checked copy.
        if (!fresh) {
            // The joined request gets the outcome of the transfer already running; its own url and
            // validate are not used.
            it->second.push_back(id);
            return id;
        }
    }
    // Shared by the worker, which sets it as its last act, and by reap, which then joins without a
    // long wait.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([this, id, url, dest_path, validate = std::move(validate), done]() mutable {
        run(id, std::move(url), std::move(dest_path), std::move(validate));
        done->store(true);
    });
    workers_.push_back(Worker{std::move(t), std::move(done)});
    return id;
}

void CurlDownloader::poll(std::vector<eng::AsyncEvent>& out) {
    // Joining stays outside the lock because workers take mutex_ to deliver their results.
    reap(false);
    std::lock_guard lock(mutex_);
    for (eng::AsyncEvent& e : finished_) out.push_back(std::move(e));
    finished_.clear();
}

void CurlDownloader::wait_all() {
    reap(true);
}

void CurlDownloader::reap(bool all) {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (all || it->done->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void CurlDownloader::finish(int id, const std::string& dest, int status, std::string reason) {
    eng::AsyncEvent e;
    e.type = eng::AsyncEvent::Type::download;
    e.id = id;
    e.status = status;
    e.result = dest;
    e.subtype = std::move(reason);
    // finish locks mutex_ itself and the mutex is not recursive, so callers must have released it.
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(e));
}

void CurlDownloader::finish_transfer(int id, const std::string& dest, int status,
                                     const std::string& reason) {
    std::vector<int> joined;
    {
        std::lock_guard lock(mutex_);
        // Taking the ids and erasing the entry under one lock means a concurrent start either
        // joins in time to be answered or finds no entry and begins a new transfer.
        joined = std::move(running_[dest]);
        running_.erase(dest);
    }
    finish(id, dest, status, reason);
    for (int other : joined) finish(other, dest, status, reason);
}

void CurlDownloader::run(int id, std::string url, std::string dest,
                         eng::DownloadValidator validate) {
    namespace fs = std::filesystem;
    // A name of its own, so no other run's transfer (or a leftover) can be swapped in.
    std::string part = dest + ".part-XXXXXX";
    std::error_code ec;

    Sink sink;
    sink.max_bytes = limits_.max_bytes;
    sink.stopping = &stopping_;
    // mkstemp fills in the X's inside part and creates the file readable by its owner alone, hence
    // the wider mode set next.
    const int fd = ::mkstemp(part.data());
    if (fd >= 0) {
        ::fchmod(fd, 0644);
        sink.file = ::fdopen(fd, "wb");
        if (!sink.file) {
            ::close(fd);
            fs::remove(part, ec);
        }
    }
    if (!sink.file) {
        finish_transfer(id, dest, -1, "cannot write " + part);
        return;
    }
    std::string failure = transfer(url, sink, limits_);
    // fclose flushes the last buffered bytes, so a full disk may show only here. It runs even
    // after a failed transfer, and before the validator opens the file.
    if (std::fclose(sink.file) != 0 && failure.empty()) failure = "cannot write " + part;

    if (failure.empty() && validate && !validate(part)) failure = "rejected by validator";
    if (failure.empty()) {
        // Part and destination share a directory, so the rename replaces the old file in one step.
        fs::rename(part, dest, ec);
        if (ec) failure = "cannot replace " + dest + ": " + ec.message();
    }
    if (!failure.empty()) {
        fs::remove(part, ec);
        finish_transfer(id, dest, -1, failure);
        return;
    }
    finish_transfer(id, dest, 0, {});
}

}  // namespace plat
