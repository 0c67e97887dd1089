/*
 * Runs real transfers through the curl downloader against a local HTTP server in a child process,
 * and checks what reaches the destination file and the event list. The server and its folder are
 * shared by the CurlDownload suite, while each test gets its own destination folder. A typical
 * test puts an old copy in place, starts a request with a validator, waits for the workers, polls
 * the events and then compares bytes on disk. Tests about overlapping requests hold validators
 * back with signals to force one order of events. The last tests cover the downloader that fails
 * its requests and the check on addresses.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <thread>

#include "engine/services/download.h"
#include "engine/services/ini.h"
#include "platform/curl_download.h"
#include "services/local_files.h"
#include "support/test_game.h"

namespace {

using svc_test::exists;
using svc_test::slurp;
using svc_test::spit;
using svc_test::TempDir;

// Tries one real TCP connection on loopback and closes it again, so it tells whether the server is
// ready without sending a request.
bool accepts_connections(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

/** The test server script on 127.0.0.1, serving one folder, for as long as it lives. */
class LocalServer {
public:
    explicit LocalServer(const std::string& folder) {
        // fds[0] is the reading end kept by the parent; fds[1] becomes the child's standard output
        // and carries the port number back.
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        // The child only redirects its streams and runs the script. If execl returns, it has
        // failed, and _exit leaves without running the parent's exit handlers or flushing its
        // copied stdio buffers a second time.
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
            ::close(fds[0]);
            ::execl(CORVEX_PYTHON, CORVEX_PYTHON, CORVEX_HTTP_SERVER, folder.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        // The script prints the port it bound once it listens.
        if (std::FILE* out = ::fdopen(fds[0], "r")) {
            // This blocks until a number or end of file arrives. If the script dies early, end of
            // file comes only because the parent has closed its own copy of the writing end; the
            // port then stays 0 and SetUp reports it.
            if (std::fscanf(out, "%d", &port_) != 1) port_ = 0;
            // fclose also closes fds[0], which is why the descriptor is closed by hand only when
            // fdopen failed.
            std::fclose(out);
        } else {
            ::close(fds[0]);
        }
        // At most 200 tries with 50 ms between them, so a server that never answers holds the
        // suite up for about 10 seconds.
        for (int tries = 0; port_ > 0 && tries < 200 && !accepts_connections(port_); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~LocalServer() {
        // The guard matters: kill with a pid of -1 would signal every process this user may
        // signal. waitpid then collects the child so that no zombie remains.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

const std::string good_data = "[data]\nads_value=99\nads_time=45\n";
const std::string old_data = "[data]\nads_value=1\n; the copy from the last start\n";

/** A valid data file just over 64 KiB, so size is the only thing wrong with it. */
std::string big_data() {
    std::string s = "[data]\n";
    // Lines such as k0=1 keep the file numeric and therefore valid. The loop stops just after 70 *
    // 1024 = 71680 bytes.
    for (int i = 0; s.size() <= 70 * 1024; ++i) s += "k" + std::to_string(i) + "=1\n";
    return s;
}

// Waits first, so one poll collects the results of the requests started so far. Polling also
// empties the queue: events returned here don't come back in a later call.
std::vector<eng::AsyncEvent> finish_all(eng::Downloader& d) {
    d.wait_all();
    std::vector<eng::AsyncEvent> out;
    d.poll(out);
    return out;
}

eng::DownloadValidator remote_check() {
    return [](const std::string& tmp) { return eng::remote_settings_valid(tmp); };
}

class CurlDownload : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A proxy from the environment would take loopback requests elsewhere.
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        // The folder must exist before the server that serves it, and teardown deletes them in the
        // opposite order.
        served_ = new TempDir;
        spit(*served_ / "good.data", good_data);
        spit(*served_ / "not_ini.data", "<html>\n<title>Welcome</title>\n</html>\n");
        spit(*served_ / "text_value.data", "[data]\nads_value=ninety-nine\n");
        spit(*served_ / "empty.data", "");
        spit(*served_ / "big.data", big_data());
        server_ = new LocalServer(served_->str());
    }
    static void TearDownTestSuite() {
        delete server_;
        delete served_;
        server_ = nullptr;
        served_ = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against port 0.
    void SetUp() override { ASSERT_GT(server_->port(), 0) << "the test server did not start"; }

    /** A destination holding the previous good copy. */
    std::string old_dest(const std::string& name) {
        std::string path = dir_ / name;
        spit(path, old_data);
        return path;
    }
    /** Whether dest holds the old copy byte for byte and no part file is left. */
    static void expect_untouched(const std::string& dest) {
        EXPECT_EQ(slurp(dest), old_data);
        expect_no_part_files(dest);
    }
    static void expect_no_part_files(const std::string& dest) {
        namespace fs = std::filesystem;
        // For dest the prefix is dest.part, so a leftover is found whatever follows that in its
        // name. rfind with position 0 can match only at the start and returns 0 for such a name.
        const std::string prefix = fs::path(dest).filename().string() + ".part";
        for (const auto& entry : fs::directory_iterator(fs::path(dest).parent_path())) {
            EXPECT_NE(entry.path().filename().string().rfind(prefix, 0), 0u) << entry.path();
        }
    }

    static inline TempDir* served_ = nullptr;
    static inline LocalServer* server_ = nullptr;
    // Built anew for each test, so destinations with the same name in different tests don't meet.
    TempDir dir_;
};

TEST_F(CurlDownload, GoodFileReplacesDestAndArrivesThroughPoll) {
    plat::CurlDownloader d;
    std::string dest = old_dest("corvex_data.data");
    int id = d.start(server_->url("good.data"), dest, remote_check());
    EXPECT_GT(id, 0);

    auto events = finish_all(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, eng::AsyncEvent::Type::download);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, 0) << events[0].subtype;
    EXPECT_EQ(events[0].result, dest);
    EXPECT_EQ(slurp(dest), good_data);
    expect_no_part_files(dest);

    // A second poll must find nothing: an event is delivered once.
    std::vector<eng::AsyncEvent> again;
    d.poll(again);
    EXPECT_TRUE(again.empty());
}

TEST_F(CurlDownload, FailuresKeepTheOldCopyByteForByte) {
    eng::DownloadLimits limits;
    // Short, because the stall case has to run into it before the test can end.
    limits.timeout_s = 3;
    plat::CurlDownloader d(limits);
    struct Case {
        const char* name;
        std::string path;
        const char* reason;  // part of the failure's reason
    };
    const Case cases[] = {
        {"missing on the server", "absent.data", "404"},
        {"not ini", "not_ini.data", "validator"},
        {"non-numeric value", "text_value.data", "validator"},
        {"empty file", "empty.data", "validator"},
        {"over the size limit", "big.data", "too large"},
        {"over the size limit without a length", "stream/big.data", "too large"},
        {"redirect from plain http", "redirect/good.data", "302"},
        {"server stalls past the timeout", "stall", "timed out"},
    };
    // Requests may finish in any order, so events are matched to their cases by id rather than by
    // position.
    std::map<int, const Case*> by_id;
    std::map<int, std::string> dest_of;
    for (const Case& c : cases) {
        // The map grows by one per case, which gives dest_0, dest_1 and so on. Separate
        // destinations matter because requests for a busy one are joined into a single transfer.
        std::string dest = old_dest(std::string("dest_") + std::to_string(by_id.size()));
        int id = d.start(server_->url(c.path), dest, remote_check());
        by_id[id] = &c;
        dest_of[id] = dest;
    }
    auto events = finish_all(d);
    ASSERT_EQ(events.size(), by_id.size());
    for (const eng::AsyncEvent& e : events) {
        // Must stop here on an unknown id: by_id[e.id] would insert a null pointer and the next
        // line would follow it.
        ASSERT_TRUE(by_id.count(e.id));
        SCOPED_TRACE(by_id[e.id]->name);
        EXPECT_EQ(e.status, -1);
        EXPECT_EQ(e.result, dest_of[e.id]);
        EXPECT_NE(e.subtype.find(by_id[e.id]->reason), std::string::npos) << e.subtype;
        expect_untouched(dest_of[e.id]);
    }
}

TEST_F(CurlDownload, SizeLimitIsTheOnlyThingWrongWithTheBigFile) {
    eng::DownloadLimits roomy;
    // 1 MiB leaves ample room for the file of about 70 KiB, so the same bytes that failed under
    // the default limit must now pass the validator and land.
    roomy.max_bytes = 1024 * 1024;
    plat::CurlDownloader d(roomy);
    std::string dest = old_dest("big");
    d.start(server_->url("stream/big.data"), dest, remote_check());
    auto events = finish_all(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 0) << events[0].subtype;
    EXPECT_EQ(slurp(dest), big_data());
}

TEST_F(CurlDownload, OnlyHttpAndHttpsAreFetched) {
    plat::CurlDownloader d;
    std::string port = std::to_string(server_->port());
    // This file exists and holds valid data, so a downloader that did follow a file address would
    // succeed and be noticed.
    std::string local_good = *served_ / "good.data";
    bool validator_ran = false;
    for (std::string url : {"file://" + local_good, "FILE://" + local_good, local_good,
                            "ftp://127.0.0.1:" + port + "/good.data",
                            "gopher://127.0.0.1:" + port + "/", "dict://127.0.0.1:" + port + "/",
                            std::string("http://"), std::string("https:///good.data"),
                            std::string(""), "http:/127.0.0.1:" + port + "/good.data"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(eng::download_url_allowed(url));
        std::string dest = old_dest("dest");
        // The assignment also returns true. If a refused address were fetched after all, the
        // validator would accept it and the changed destination would give it away.
        int id = d.start(url, dest, [&](const std::string&) { return validator_ran = true; });
        auto events = finish_all(d);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, id);
        EXPECT_EQ(events[0].status, -1);
        expect_untouched(dest);
    }
    EXPECT_FALSE(validator_ran);

    std::string dest = old_dest("upper");
    // The scheme is matched without regard to case, so the check must not refuse this one along
    // with the others.
    d.start("HTTP://127.0.0.1:" + port + "/good.data", dest, remote_check());
    auto events = finish_all(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 0) << events[0].subtype;
}

TEST_F(CurlDownload, ValidatorSeesTheCompleteFileBesideDestBeforeTheSwap) {
    plat::CurlDownloader d;
    std::string dest = old_dest("corvex_data.data");
    // Filled in by the validator during the transfer and read only after finish_all has waited for
    // it to end.
    std::string seen_path, seen_bytes, dest_during;
    auto check = [&](const std::string& tmp) {
        seen_path = tmp;
        seen_bytes = slurp(tmp);
        dest_during = slurp(dest);
        return true;
    };
    d.start(server_->url("good.data"), dest, check);
    auto events = finish_all(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 0);
    // A temporary file in the destination's own folder can be renamed over it without crossing
    // file systems.
    EXPECT_EQ(std::filesystem::path(seen_path).parent_path(),
              std::filesystem::path(dest).parent_path());
    EXPECT_NE(seen_path, dest);
    EXPECT_EQ(seen_bytes, good_data);
    // While the validator runs, readers of the destination must still get the old copy.
    EXPECT_EQ(dest_during, old_data);
    EXPECT_FALSE(exists(seen_path));

    // A file the validator turns down never lands, however good the transfer was.
    std::string kept = old_dest("kept");
    d.start(server_->url("good.data"), kept, [](const std::string&) { return false; });
    events = finish_all(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, -1);
    expect_untouched(kept);
}

TEST_F(CurlDownload, WithoutAnOldCopyFailureLeavesNothingAndSuccessCreatesIt) {
    plat::CurlDownloader d;
    std::string fresh = dir_ / "fresh", failed = dir_ / "failed";
    // The parent folder doesn't exist, so this request fails on the local side although the server
    // would deliver good data.
    std::string nowhere = dir_ / "no_such_folder/dest";
    int ok_id = d.start(server_->url("good.data"), fresh, remote_check());
    int bad_id = d.start(server_->url("not_ini.data"), failed, remote_check());
    int nowhere_id = d.start(server_->url("good.data"), nowhere, remote_check());
    std::map<int, int> status;
    for (const auto& e : finish_all(d)) status[e.id] = e.status;
    EXPECT_EQ(status, (std::map<int, int>{{ok_id, 0}, {bad_id, -1}, {nowhere_id, -1}}));
    EXPECT_EQ(slurp(fresh), good_data);
    EXPECT_FALSE(exists(failed));
    expect_no_part_files(failed);
    EXPECT_FALSE(exists(nowhere));
}

TEST_F(CurlDownload, ConcurrentRequestsEachEndOnceWithIncreasingIds) {
    plat::CurlDownloader d;
    std::map<int, int> expected;
    int last = 0;
    for (int i = 0; i < 12; ++i) {
        // i = 0, 3, 6 and 9 ask for the absent file, so four requests fail and eight succeed,
        // interleaved.
        bool good = i % 3 != 0;
        int id = d.start(server_->url(good ? "good.data" : "absent.data"),
                         dir_ / ("c" + std::to_string(i)), remote_check());
        // Starting from 0, this also demands that the first id is positive.
        EXPECT_GT(id, last);
        last = id;
        expected[id] = good ? 0 : -1;
    }
    std::map<int, int> got;
    for (const auto& e : finish_all(d)) {
        EXPECT_FALSE(got.count(e.id)) << "id " << e.id << " arrived twice";
        got[e.id] = e.status;
    }
    EXPECT_EQ(got, expected);
}

TEST_F(CurlDownload, ShutdownDuringATransferLeavesTheOldCopy) {
    std::string dest = old_dest("dest");
    {
        eng::DownloadLimits patient;
        // Far longer than the test should take, so the transfer ends because the downloader is
        // destroyed at the closing brace and not because time ran out.
        patient.timeout_s = 60;
        plat::CurlDownloader d(patient);
        d.start(server_->url("stall"), dest, remote_check());
    }
    expect_untouched(dest);
}

/** A one-shot signal between a validator on a worker thread and the test. */
struct Signal {
    // Must be declared before the future, since members are initialised in this order and the
    // future is taken from the promise. raise may be called once only: a second set_value throws.
    std::promise<void> promise;
    std::shared_future<void> future = promise.get_future().share();
    void raise() { promise.set_value(); }
    // Gives up after 10 seconds, so a lost signal ends in a failed check instead of a hanging
    // test.
    bool wait() const {
        return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
};

// The two runs are forced to overlap. The first has checked good bytes and holds still until the
// second is checking its bad ones; then the first swaps its file in, and only after that may the
// second finish and be rejected. If both shared one temporary file, the second's bytes could land
// under the first's approval.
TEST_F(CurlDownload, AnotherRunsRejectedBytesNeverReplaceACheckedCopy) {
    // The run before a restart still downloads into the same file as the new run.
    std::string dest = old_dest("corvex_data.data");
    // Declared before the downloaders and so destroyed after them, because validators on worker
    // threads still use these signals.
    Signal first_checked, second_checking, first_done;
    plat::CurlDownloader first, second;
    first.start(server_->url("good.data"), dest, [&](const std::string& tmp) {
        const bool ok = eng::remote_settings_valid(tmp);
        first_checked.raise();
        second_checking.wait();
        return ok;
    });
    ASSERT_TRUE(first_checked.wait());
    second.start(server_->url("not_ini.data"), dest, [&](const std::string& tmp) {
        const bool ok = eng::remote_settings_valid(tmp);
        second_checking.raise();
        first_done.wait();
        return ok;
    });
    // Returns only when the first run has finished its swap, so raising first_done afterwards lets
    // the second one end against the new copy.
    auto first_events = finish_all(first);
    first_done.raise();
    auto second_events = finish_all(second);

    ASSERT_EQ(first_events.size(), 1u);
    ASSERT_EQ(second_events.size(), 1u);
    EXPECT_EQ(first_events[0].status, 0) << first_events[0].subtype;
    EXPECT_EQ(second_events[0].status, -1);
    EXPECT_EQ(slurp(dest), good_data);
    expect_no_part_files(dest);
}

TEST_F(CurlDownload, ASecondRequestForABusyDestinationJoinsTheRunningTransfer) {
    plat::CurlDownloader d;
    std::string dest = old_dest("corvex_data.data");
    Signal running, release;
    // A plain int is enough: it is read only after finish_all has waited for the workers.
    int checks = 0;
    int a = d.start(server_->url("good.data"), dest, [&](const std::string& tmp) {
        ++checks;
        running.raise();
        release.wait();
        return eng::remote_settings_valid(tmp);
    });
    ASSERT_TRUE(running.wait());
    // Starts while the first validator is blocked, so the destination is certainly busy. This
    // address and this validator would both lead to a failure, which makes it visible if either
    // were used.
    int b = d.start(server_->url("not_ini.data"), dest, [&](const std::string&) {
        ++checks;
        return false;
    });
    EXPECT_GT(b, a);
    release.raise();

    std::map<int, int> status;
    for (const auto& e : finish_all(d)) {
        EXPECT_FALSE(status.count(e.id)) << "id " << e.id << " arrived twice";
        EXPECT_EQ(e.result, dest);
        status[e.id] = e.status;
    }
    // The joined request has its own id but shares the first one's outcome, hence 0 for both.
    EXPECT_EQ(status, (std::map<int, int>{{a, 0}, {b, 0}}));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(slurp(dest), good_data);

    // Once it is over, the destination takes a new transfer.
    d.start(server_->url("not_ini.data"), dest, remote_check());
    auto events = finish_all(d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].subtype.find("validator"), std::string::npos) << events[0].subtype;
}

TEST_F(CurlDownload, QuittingTheGameCancelsARunningTransferAtOnce) {
    std::string dest = old_dest("dest");
    using clock = std::chrono::steady_clock;
    // Set as the last step inside the block, so the time measured below is that of tearing the
    // game down. The limit of 3 seconds is well under the 30 second timeout, so waiting the
    // transfer out would fail.
    clock::time_point quit;
    {
        test::TestGame tg;
        eng::DownloadLimits patient;
        patient.timeout_s = 30;
        tg->set_downloader(std::make_unique<plat::CurlDownloader>(patient));
        tg->downloader().start(server_->url("stall"), dest, remote_check());
        // Long enough to be connected and waiting on the stalled body.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        quit = clock::now();
    }
    EXPECT_LT(clock::now() - quit, std::chrono::seconds(3));
    expect_untouched(dest);
}

// Even a downloader that does nothing must answer through poll, so callers can wait for an event
// in the same way. The ids still rise, the events keep the order of the requests, and no file is
// created.
TEST(NullDownloader, FailsEveryRequestInOrder) {
    TempDir dir;
    eng::NullDownloader d;
    int a = d.start("https://downloads.corvex.invalid/a", dir / "a");
    int b = d.start("https://downloads.corvex.invalid/b", dir / "b");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    auto events = finish_all(d);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, a);
    EXPECT_EQ(events[1].id, b);
    for (const auto& e : events) {
        EXPECT_EQ(e.type, eng::AsyncEvent::Type::download);
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_EQ(events[1].result, dir / "b");
    EXPECT_FALSE(exists(dir / "a"));
    EXPECT_TRUE(finish_all(d).empty());
}

TEST(DownloadUrl, AcceptsOnlyWebAddressesWithAHost) {
    // Covers mixed-case schemes, a port, a query and a host with no path after it.
    for (const char* url : {"http://127.0.0.1/x", "https://downloads.corvex.invalid/a.data",
                            "HTTPS://host", "Http://host:8080/p?q=1"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(eng::download_url_allowed(url));
    }
}

}  // namespace
