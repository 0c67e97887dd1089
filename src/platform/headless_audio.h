#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace plat {

/**
 * No device. Knows every sound's length from the sound index and ends a one-shot
 * after that many frames of the game clock; looped sounds play until stopped.
 */
class HeadlessAudio : public eng::AudioBackend {
public:
    void load_dir(const std::string& dir) override;
    bool has_sound(const std::string& name) const override;
    int play(const std::string& name, int priority, bool loop) override;
    void stop_channel(int channel) override;
    bool channel_playing(int channel) const override;
    void play_music(const std::string& name) override { music_ = name; }
    void stop_music() override { music_.clear(); }
    /** Advances the clock by one frame; the engine calls this once per frame. */
    void tick() override;
    const std::string& music() const { return music_; }

private:
    struct Channel {
        std::string name;
        bool loop;
        long ends_at;  // frame; ignored when looping
        bool playing;
    };
    std::map<std::string, double> length_seconds_;
    std::vector<Channel> channels_;
    std::string music_;
    long now_ = 0;
};

}  // namespace plat
