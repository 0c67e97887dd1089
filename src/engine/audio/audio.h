#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

/** What a device does with sounds; the engine's Audio keeps the bookkeeping. */
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /** Loads every sound and track under dir (index.json); throws AssetError on a bad one. */
    virtual void load_dir(const std::string& dir) = 0;
    virtual bool has_sound(const std::string& name) const = 0;
    /** Starts a sound and returns a channel id, or -1 when it cannot play. */
    virtual int play(const std::string& name, int priority, bool loop) = 0;
    virtual void stop_channel(int channel) = 0;
    virtual bool channel_playing(int channel) const = 0;
    virtual void play_music(const std::string& name) = 0;  // always looped
    virtual void stop_music() = 0;
    /** Called once per frame after the end step; the headless device counts sound lengths with it.
     */
    virtual void tick() {}
};

struct SoundCall {
    long frame = 0;
    std::string name;
    int priority = 0;
    bool loop = false;
};

/**
 * The game's sound interface. Every call is recorded for the state dump; a
 * looped sound plays until stopped, a one-shot until the device says it ended
 * (the headless device ends it after its length in frames).
 */
class Audio {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio();

    /** Returns an id for stop(); plays nothing (but still records) when the name is unknown. */
    int play_sound(const std::string& name, int priority, bool loop);
    void stop_sound(int id);
    /** Stops every playing instance of the named sound. */
    void stop_sound(const std::string& name);
    void stop_all();
    bool is_playing(const std::string& name) const;
    bool is_playing(int id) const;

    void play_music(const std::string& name);
    void stop_music();
    const std::string& current_music() const { return music_; }

    void set_frame(long frame) { frame_ = frame; }
    const std::vector<SoundCall>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    AudioBackend& backend() { return *backend_; }

private:
    struct Playing {
        int id;
        std::string name;
        int channel;
    };
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Playing> playing_;
    std::vector<SoundCall> calls_;
    std::string music_;
    long frame_ = 0;
    int next_id_ = 1;
};

}  // namespace eng
