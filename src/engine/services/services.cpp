/*
 * Builds the outside services and gathers what they report. Events collect in async_queue_ until
 * take_async_events() hands them over, while recorded calls and debug lines accumulate. Downloads
 * fail as offline until set_downloader() replaces the initial NullDownloader.
 */
#include "engine/services/services.h"

#include "engine/outside/adverts.h"
#include "engine/outside/outside.h"
#include "engine/services/download.h"
#include "engine/services/settings.h"

namespace eng {

Services::Services(const long& frame, RoomOrder rooms)
    : frame_(frame),
      rooms_(std::move(rooms)),
      settings_(std::make_unique<Settings>()),
      adverts_(std::make_unique<Adverts>(*this)),
      outside_(std::make_unique<Outside>(*this)),
      downloader_(std::make_unique<NullDownloader>()) {}

Services::~Services() {
    // Quitting must not wait out a slow server.
    cancel_downloads();
}

void Services::set_downloader(std::unique_ptr<Downloader> d) {
    if (downloader_) downloader_->cancel_all();
    downloader_ = std::move(d);
}

void Services::set_settings(Settings s) {
    *settings_ = std::move(s);
}

void Services::cancel_downloads() {
    if (downloader_) downloader_->cancel_all();
}

std::vector<AsyncEvent> Services::take_async_events() {
    adverts_->tick();
    // poll() appends, so downloads land behind events already queued.
    downloader_->poll(async_queue_);
    std::vector<AsyncEvent> events;
    // The swap empties the queue, so each event is handed over once and later posts wait for the
    // next call.
    events.swap(async_queue_);
    return events;
}

void Services::debug(const std::string& line) {
    debug_lines_.push_back(line);
    if (debug_sink_) debug_sink_(line);
}

void Services::record_service(std::string service, std::vector<std::string> args) {
    service_calls_.push_back({frame_, std::move(service), std::move(args)});
}

}  // namespace eng
