/*
 * Plays out advert loads and shows with frame counters instead of a network. Each request is
 * recorded first, then a slot goes from loading to ready and is emptied when its show starts. tick
 * drives both counters, and results go back to the game as async events through the host. One show
 * runs at a time across all kinds, and on Windows requests are recorded but change no slot's
 * readiness.
 */
#include "engine/outside/adverts.h"

#include <utility>

#include "engine/services/service_host.h"

namespace eng {

namespace {
const char* status_text(bool ready) {
    return ready ? "Ready" : "Not Ready";
}
}  // namespace

Adverts::Adverts(ServiceHost& host) : host_(host) {}

bool Adverts::mobile() const {
    return host_.system() != System::windows;
}

void Adverts::record(std::vector<std::string> args) {
    host_.record_service("advert", std::move(args));
}

void Adverts::init(const std::string& unit, const std::string& app_id) {
    record({"init", unit, app_id});
}

void Adverts::load_interstitial() {
    record({"load_interstitial"});
    start_load(interstitial_, AdKind::interstitial);
}

std::string Adverts::interstitial_status() {
    std::string s = status_text(mobile() && interstitial_.ready);
    record({"interstitial_status", s});
    return s;
}

void Adverts::show_interstitial() {
    record({"show_interstitial"});
    begin_show(interstitial_, AdKind::interstitial);
}

void Adverts::load_rewarded(const std::string& unit) {
    record({"load_rewarded", unit});
    start_load(rewarded_, AdKind::rewarded);
}

std::string Adverts::rewarded_status() {
    std::string s = status_text(mobile() && rewarded_.ready);
    record({"rewarded_status", s});
    return s;
}

void Adverts::show_rewarded() {
    record({"show_rewarded"});
    begin_show(rewarded_, AdKind::rewarded);
}

void Adverts::fallback_init(const std::string& app_id, const std::string& zone) {
    record({"fallback_init", app_id, zone});
    // Creates the zone on first use; for a zone already ready or loading, start_load does nothing.
    start_load(zones_[zone], AdKind::fallback);
}

void Adverts::fallback_show(const std::string& zone) {
    record({"fallback_show", zone});
    auto it = zones_.find(zone);
    if (it == zones_.end()) return;  // a zone nobody initialised has nothing to show
    // Needed to tell whether this call started the show: showing() alone would also be true for
    // another advert that made begin_show refuse.
    bool was_showing = showing();
    begin_show(it->second, AdKind::fallback);
    // The network fetches the zone's next advert as soon as one is taken.
    if (!was_showing && showing()) start_load(it->second, AdKind::fallback);
}

void Adverts::start_load(Slot& slot, AdKind kind) {
    // Returning here leaves a scripted failure in place for the next load that really starts.
    if (!mobile() || slot.ready || slot.loading >= 0) return;
    bool& fail = fail_next_[static_cast<int>(kind)];
    slot.fails = fail;
    // The flag moves into the slot, so one script call fails exactly one load.
    fail = false;
    slot.loading = load_frames_;
    // advance only counts down from positive values, so a load of 0 frames has to complete here.
    if (slot.loading == 0) complete_load(slot, kind);
}

void Adverts::complete_load(Slot& slot, AdKind kind) {
    slot.loading = -1;
    slot.ready = !slot.fails;
    // Only rewarded loads report failure; for the other kinds the slot just stays not ready.
    if (slot.fails && kind == AdKind::rewarded) post("rewardedvideo_loadfailed");
    slot.fails = false;
}

void Adverts::advance(Slot& slot, AdKind kind) {
    // With 60 load frames, the 60th tick completes the load.
    if (slot.loading > 0 && --slot.loading == 0) complete_load(slot, kind);
}

void Adverts::begin_show(Slot& slot, AdKind kind) {
    // A request that can't play now is dropped, not queued.
    if (!mobile() || showing() || !slot.ready) return;
    slot.ready = false;
    // The total is fixed at the start, so changing the show length midway doesn't disturb
    // show_progress.
    show_left_ = show_total_ = show_frames_;
    show_kind_ = kind;
}

void Adverts::tick() {
    advance(interstitial_, AdKind::interstitial);
    advance(rewarded_, AdKind::rewarded);
    for (auto& [zone, slot] : zones_) advance(slot, AdKind::fallback);
    // The decrement must reach 0 for the callbacks to fire, so they are posted once per show,
    // watched before closed.
    if (show_left_ > 0 && --show_left_ == 0 && show_kind_ == AdKind::rewarded) {
        post("rewardedvideo_watched");
        post("rewardedvideo_adclosed");
    }
}

void Adverts::inject(const std::string& type) {
    post(type);
}

void Adverts::post(const std::string& subtype) {
    AsyncEvent e;
    e.type = AsyncEvent::Type::advert;
    e.id = callback_id;
    e.subtype = subtype;
    host_.post_async(std::move(e));
    record({"callback", subtype});
}

double Adverts::show_progress() const {
    if (show_left_ <= 0) return 0;
    // With 180 frames in total and 45 left, this gives 135 / 180 = 0.75.
    return static_cast<double>(show_total_ - show_left_) / show_total_;
}

void Adverts::script_next_load_fails(AdKind kind) {
    fail_next_[static_cast<int>(kind)] = true;
}

void Adverts::set_ready(AdKind kind, bool ready) {
    if (!mobile()) return;
    auto apply = [ready](Slot& s) {
        s.ready = ready;
        // Also cancels a pending load, which could otherwise overwrite the forced state when it
        // completed.
        s.loading = -1;
        s.fails = false;
    };
    switch (kind) {
        case AdKind::interstitial:
            apply(interstitial_);
            break;
        case AdKind::rewarded:
            apply(rewarded_);
            break;
        case AdKind::fallback:
            for (auto& [zone, slot] : zones_) apply(slot);
            break;
    }
}

bool Adverts::fallback_ready(const std::string& zone) const {
    auto it = zones_.find(zone);
    return mobile() && it != zones_.end() && it->second.ready;
}

}  // namespace eng
