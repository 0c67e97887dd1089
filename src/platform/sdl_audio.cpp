/*
 * Plays effects and music through SDL_mixer and sends the mix through a limiter and an optional
 * tap. load_dir fills chunks_ with effects and tracks_ with music; play looks in tracks_ first,
 * then in chunks_. Effects run on numbered mixer channels, while music has one stream addressed by
 * music_channel. postmix runs on the audio thread, so the tap it shares with set_output_tap sits
 * behind tap_mutex_.
 */
#include "platform/sdl_audio.h"
#include "engine/sprite/json_file.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/sprite/sprite.h"

namespace plat {

namespace {

// Must stay at or below music_channel, or an effect's channel number could be mistaken for the
// music.
constexpr int mixer_channels = 32;
constexpr int sample_rate = 44100;
// Levels out of MIX_MAX_VOLUME: effects leave room for a few at once, the music sits
// under them; the limiter takes what still piles up.
constexpr int sound_level = 90;
// MIX_MAX_VOLUME is 128, so music plays at half level.
constexpr int music_level = 64;
// Tracks played through play() answer to this id; mixer channels are 0..31.
constexpr int music_channel = 1000;

struct IndexEntry {
    std::string name;
    std::string file;
};

// Keeps the order of the index. A missing list yields an empty result, while a malformed entry
// throws with its position in the message.
std::vector<IndexEntry> read_list(const nlohmann::json& index, const char* list,
                                  const std::string& path) {
    std::vector<IndexEntry> out;
    if (!index.contains(list)) return out;
    const nlohmann::json& entries = index[list];
    if (!entries.is_array()) throw eng::AssetError(path + ": \"" + list + "\" must be a list");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& e = entries[i];
        const std::string where = path + ": " + list + "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("file") || !e["file"].is_string())
            throw eng::AssetError(where + ": needs a name and a file");
        out.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    return out;
}

}  // namespace

// The device is opened with no format changes allowed, so postmix gets float samples at the very
// rate the limiter is built for.
SdlAudio::SdlAudio() : limiter_(sample_rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("audio: ") + SDL_GetError());
    // Float mixing does not clip at full scale (16-bit mixing would, before we see it);
    // SDL converts to whatever the device takes.
    if (Mix_OpenAudioDevice(sample_rate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        // The text is copied before shutting down, which could replace it. A throwing constructor
        // runs no destructor, so the subsystem has to be closed here.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("audio: " + reason);
    }
    Mix_AllocateChannels(mixer_channels);
    Mix_VolumeMusic(music_level);
    // SDL keeps this pointer and may call back at once, so the hook is set last, and the
    // destructor removes it first.
    Mix_SetPostMix(&SdlAudio::postmix, this);
}

void SdlAudio::postmix(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    // Counts single samples over both channels: 1024 stereo frames are 8192 bytes, so 2048
    // samples.
    const int count = bytes / static_cast<int>(sizeof(float));
    // The limiter works in place and comes before the tap, so the tap receives the limited signal.
    audio->limiter_.process(samples, static_cast<std::size_t>(count));
    std::lock_guard lock(audio->tap_mutex_);
    // The tap runs with tap_mutex_ held on the audio thread: it has to be quick and must not call
    // set_output_tap, which would deadlock.
    if (audio->tap_) audio->tap_(samples, count);
}

void SdlAudio::set_output_tap(std::function<void(const float* samples, int count)> tap) {
    // The lock waits for a running tap call to end, so once this returns the old tap is no longer
    // in use.
    std::lock_guard lock(tap_mutex_);
    tap_ = std::move(tap);
}

SdlAudio::~SdlAudio() {
    // The order matters: the hook goes first so postmix cannot touch members being torn down,
    // playback halts before its data is freed, and the data is freed before the mixer closes.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [name, track] : tracks_) Mix_FreeMusic(track);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::load_dir(const std::string& dir) {
    const std::string path = dir + "/index.json";
    const nlohmann::json index = eng::read_json_object(path);
    const auto sounds = read_list(index, "sounds", path);
    const auto music = read_list(index, "music", path);

    // Load into locals first so a failure leaves what was loaded before untouched.
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, Mix_Music*> tracks;
    // Frees only what this call has loaded so far; it must not run once the members have taken the
    // pointers over.
    auto release = [&] {
        for (auto& [n, c] : chunks) Mix_FreeChunk(c);
        for (auto& [n, t] : tracks) Mix_FreeMusic(t);
    };
    for (const IndexEntry& e : sounds) {
        const std::string file = dir + "/" + e.file;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            const std::string reason = Mix_GetError();
            release();
            throw eng::AssetError(file + ": " + reason);
        }
        Mix_VolumeChunk(chunk, sound_level);
        // When the index repeats a name the later entry wins, and the earlier chunk is freed
        // rather than leaked.
        if (auto old = chunks.find(e.name); old != chunks.end()) Mix_FreeChunk(old->second);
        chunks[e.name] = chunk;
    }
    for (const IndexEntry& e : music) {
        const std::string file = dir + "/" + e.file;
        Mix_Music* track = Mix_LoadMUS(file.c_str());
        if (!track) {
            const std::string reason = Mix_GetError();
            release();
            throw eng::AssetError(file + ": " + reason);
        }
        if (auto old = tracks.find(e.name); old != tracks.end()) Mix_FreeMusic(old->second);
        tracks[e.name] = track;
    }

    // A reloaded name may be sounding right now; nothing may keep using its old data.
    bool replaces = false;
    for (auto& [n, c] : chunks) replaces = replaces || chunks_.count(n) || tracks_.count(n);
    for (auto& [n, t] : tracks) replaces = replaces || chunks_.count(n) || tracks_.count(n);
    // A directory with only new names stops nothing, so sounds can go on playing while more are
    // added.
    if (replaces) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [n, c] : chunks) {
        if (auto old = chunks_.find(n); old != chunks_.end()) Mix_FreeChunk(old->second);
        chunks_[n] = c;
    }
    for (auto& [n, t] : tracks) {
        if (auto old = tracks_.find(n); old != tracks_.end()) Mix_FreeMusic(old->second);
        tracks_[n] = t;
    }
}

size_t SdlAudio::decoded_bytes() const {
    size_t n = 0;
    // Counts effects only, in output format: one second of stereo float at 44100 Hz takes 352800
    // bytes.
    for (const auto& [name, chunk] : chunks_) n += chunk->alen;
    return n;
}

bool SdlAudio::has_sound(const std::string& name) const {
    return chunks_.count(name) != 0 || tracks_.count(name) != 0;
}

int SdlAudio::play(const std::string& name, int priority, bool loop) {
    if (auto track = tracks_.find(name); track != tracks_.end()) {
        // -1 repeats without end and 0 plays once. priority has no say here, since a new track
        // replaces the current one.
        if (Mix_PlayMusic(track->second, loop ? -1 : 0) != 0) return -1;
        return music_channel;
    }
    auto chunk = chunks_.find(name);
    if (chunk == chunks_.end()) return -1;
    const int loops = loop ? -1 : 0;
    // The first -1 asks for any free channel.
    int channel = Mix_PlayChannel(-1, chunk->second, loops);
    if (channel < 0) {
        // Every channel is busy: take the one whose sound matters least, if it matters less.
        int victim = -1;
        int lowest = priority;
        for (int c = 0; c < mixer_channels; ++c) {
            auto p = channel_priority_.find(c);
            const int prio = p == channel_priority_.end() ? 0 : p->second;
            // The comparison is strict, so equal priority never steals. With priorities 5, 3 and 3
            // busy, a new 4 takes the first 3, while a new 3 finds no victim and play returns -1.
            if (Mix_Playing(c) && prio < lowest) {
                lowest = prio;
                victim = c;
            }
        }
        if (victim < 0) return -1;
        Mix_HaltChannel(victim);
        channel = Mix_PlayChannel(victim, chunk->second, loops);
        if (channel < 0) return -1;
    }
    // The entry outlives its sound until the channel is used again; the Mix_Playing test above
    // keeps stale ones out of the search.
    channel_priority_[channel] = priority;
    return channel;
}

void SdlAudio::stop_channel(int channel) {
    if (channel == music_channel) {
        Mix_HaltMusic();
    } else if (channel >= 0 && channel < mixer_channels) {
        Mix_HaltChannel(channel);
    }
}

bool SdlAudio::channel_playing(int channel) const {
    if (channel == music_channel) return Mix_PlayingMusic() != 0;
    // Without the lower bound, -1 would make Mix_Playing count all busy channels and report true
    // for a sound that never started.
    return channel >= 0 && channel < mixer_channels && Mix_Playing(channel) != 0;
}

void SdlAudio::play_music(const std::string& name) {
    auto track = tracks_.find(name);
    // An unknown name leaves the current music playing.
    if (track == tracks_.end()) return;
    Mix_PlayMusic(track->second, -1);
}

void SdlAudio::stop_music() {
    Mix_HaltMusic();
}

}  // namespace plat
