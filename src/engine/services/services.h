#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/room/room_order.h"
#include "engine/services/service_host.h"

namespace eng {

class Adverts;
class Outside;
class Downloader;
class Settings;

/**
 * The one place the outside services and the room order are reached from. The Game
 * owns it; an instance reaches it through Instance::services(). It is also the host
 * those services report to: the queue of asynchronous results, the record of service
 * calls and the debug lines live here.
 */
class Services final : public ServiceHost {
public:
    /** frame is the runtime's frame counter, read when a call is recorded. */
    Services(const long& frame, RoomOrder rooms);
    ~Services() override;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Adverts& adverts() { return *adverts_; }
    Outside& outside() { return *outside_; }
    Downloader& downloader() { return *downloader_; }
    /** Replaces the downloader, stopping the old one's transfers. */
    void set_downloader(std::unique_ptr<Downloader> d);
    /** The settings file of identifiers and addresses. */
    const Settings& settings() const { return *settings_; }
    void set_settings(Settings s);
    RoomOrder& rooms() { return rooms_; }
    const RoomOrder& rooms() const { return rooms_; }

    // ---- the host
    void post_async(AsyncEvent e) override { async_queue_.push_back(std::move(e)); }
    void record_service(std::string service, std::vector<std::string> args) override;
    void debug(const std::string& line) override;
    System system() const override { return system_; }
    long frame_count() const override { return frame_; }
    const std::string& data_dir() const override { return data_dir_; }

    void set_system(System s) { system_ = s; }
    void set_data_dir(std::string d) { data_dir_ = std::move(d); }
    void set_debug_sink(std::function<void(const std::string&)> sink) {
        debug_sink_ = std::move(sink);
    }
    const std::vector<std::string>& debug_lines() const { return debug_lines_; }
    const std::vector<ServiceCall>& service_calls() const { return service_calls_; }

    /**
     * Advances the advert stand-in by a frame and hands over the results that came in
     * since the last call (downloads finished meanwhile come after those posted).
     */
    std::vector<AsyncEvent> take_async_events();
    /** Stops every transfer at once, for quitting. */
    void cancel_downloads();

private:
    const long& frame_;
    RoomOrder rooms_;
    System system_ = System::windows;
    std::string data_dir_ = ".";
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<Outside> outside_;
    std::unique_ptr<Downloader> downloader_;
    std::vector<AsyncEvent> async_queue_;
    std::vector<std::string> debug_lines_;
    std::function<void(const std::string&)> debug_sink_;
    std::vector<ServiceCall> service_calls_;
};

}  // namespace eng
