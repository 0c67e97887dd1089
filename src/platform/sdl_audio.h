#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/limiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

/**
 * SDL2_mixer: sounds on mixer channels, one looping music track. The mixer sums in
 * floats, each sound at its own level, and our limiter shapes the sum before the
 * device, so a crowd of sounds is turned down instead of clipped.
 */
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

    /** Bytes of the sounds decoded in memory (music plays from its file). */
    size_t decoded_bytes() const;

    /** Also hands every block the device is about to play (stereo floats) to tap. */
    void set_output_tap(std::function<void(const float* samples, int count)> tap);

private:
    static void postmix(void* self, unsigned char* stream, int bytes);

    eng::Limiter limiter_;
    std::mutex tap_mutex_;
    std::function<void(const float*, int)> tap_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::map<int, int> channel_priority_;
};

}  // namespace plat
