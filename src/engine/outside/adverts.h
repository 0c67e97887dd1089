#pragma once
#include <map>
#include <string>
#include <vector>

namespace eng {

class ServiceHost;

/** Which advert a load, a show or a test script is about. */
enum class AdKind { interstitial, rewarded, fallback };

/**
 * The local stand-in for the advert networks: a primary network with
 * interstitials and rewarded videos, and a fallback network with interstitials
 * per zone (the iOS path). Every operation is recorded as an "advert" service
 * call. On Windows nothing is ever ready; on the mobile systems a load becomes
 * ready after a number of frames and a show "plays" for a number of frames,
 * during which the app layer draws a stand-in panel.
 */
class Adverts {
public:
    /** The event id of every rewarded-video callback. */
    static constexpr int callback_id = 9817;

    explicit Adverts(ServiceHost& host);

    // ---- the primary network
    void init(const std::string& unit, const std::string& app_id);
    void load_interstitial();
    /** "Ready" or "Not Ready". */
    std::string interstitial_status();
    void show_interstitial();
    void load_rewarded(const std::string& unit);
    /** "Ready" or "Not Ready". */
    std::string rewarded_status();
    /** Plays when ready, then posts "rewardedvideo_watched" and "rewardedvideo_adclosed". */
    void show_rewarded();

    // ---- the fallback network: a zone loads on init and again after each show
    void fallback_init(const std::string& app_id, const std::string& zone);
    void fallback_show(const std::string& zone);

    /** Advances loads and shows by one frame; the engine calls it once per frame. */
    void tick();
    /** Posts a callback of that subtype, as a replay's advert line does. */
    void inject(const std::string& type);

    // ---- what the app layer draws
    bool showing() const { return show_left_ > 0; }
    /** 0 at the start of a show, towards 1 at its end; 0 when nothing plays. */
    double show_progress() const;
    AdKind showing_kind() const { return show_kind_; }

    // ---- scripting, for tests and the harness (not recorded)
    void set_load_frames(int n) { load_frames_ = n < 0 ? 0 : n; }
    void set_show_frames(int n) { show_frames_ = n < 1 ? 1 : n; }
    int load_frames() const { return load_frames_; }
    int show_frames() const { return show_frames_; }
    /** The next load of that kind (any zone for the fallback) fails when it completes. */
    void script_next_load_fails(AdKind kind);
    /**
     * Makes an advert loaded or not at once (for the fallback, every initialised zone);
     * ignored on Windows, where nothing is ever ready.
     */
    void set_ready(AdKind kind, bool ready);
    /** Whether a fallback zone has an advert loaded (not recorded). */
    bool fallback_ready(const std::string& zone) const;

private:
    struct Slot {
        bool ready = false;
        int loading = -1;    // frames until the pending load completes; -1 when none
        bool fails = false;  // the pending load was scripted to fail
    };

    bool mobile() const;
    void record(std::vector<std::string> args);
    void start_load(Slot& slot, AdKind kind);
    void complete_load(Slot& slot, AdKind kind);
    void advance(Slot& slot, AdKind kind);
    void begin_show(Slot& slot, AdKind kind);
    void post(const std::string& subtype);

    ServiceHost& host_;
    int load_frames_ = 60;
    int show_frames_ = 180;
    Slot interstitial_;
    Slot rewarded_;
    std::map<std::string, Slot> zones_;
    bool fail_next_[3] = {false, false, false};  // by AdKind
    int show_left_ = 0;
    int show_total_ = 1;
    AdKind show_kind_ = AdKind::interstitial;
};

}  // namespace eng
