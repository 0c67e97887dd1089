#pragma once
#include <map>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

/** SDL2_mixer: sounds on mixer channels, one looping music track. */
class SdlAudio : public eng::AudioBackend {
public:
    SdlAudio();  // opens the device; throws std::runtime_error when it cannot
    ~SdlAudio() override;
    void load_dir(const std::string& dir) override;
    bool has_sound(const std::string& name) const override;
    int play(const std::string& name, int priority, bool loop) override;
    void stop_channel(int channel) override;
    bool channel_playing(int channel) const override;
    void play_music(const std::string& name) override;
    void stop_music() override;

private:
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::map<int, int> channel_priority_;
};

}  // namespace plat
