/*
 * Ties each sound request to the device channel that carries it, so callers can stop or query
 * sounds by id or name while the backend does the playing. An entry in playing_ can outlive its
 * sound until the next play_sound clears it, which is why the queries also ask the backend.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <utility>

namespace eng {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

Audio::~Audio() = default;

int Audio::play_sound(const std::string& name, int priority, bool loop) {
    calls_.push_back(SoundCall{frame_, name, priority, loop});
    // Forget what has finished first: the device may hand its channel to this sound.
    std::erase_if(playing_,
                  [this](const Playing& p) { return !backend_->channel_playing(p.channel); });
    // Used up even when nothing starts; such an id has no entry, so stopping it does nothing and
    // is_playing gives false.
    const int id = next_id_++;
    if (!backend_->has_sound(name)) return id;
    const int channel = backend_->play(name, priority, loop);
    if (channel < 0) return id;
    // A channel the device took from a lower-priority sound no longer belongs to that sound.
    std::erase_if(playing_, [channel](const Playing& p) { return p.channel == channel; });
    playing_.push_back(Playing{id, name, channel});
    return id;
}

void Audio::stop_sound(int id) {
    auto it = std::find_if(playing_.begin(), playing_.end(),
                           [id](const Playing& p) { return p.id == id; });
    // A forgotten sound's old channel may carry another one by now, so it must not be stopped.
    if (it == playing_.end()) return;
    backend_->stop_channel(it->channel);
    playing_.erase(it);
}

void Audio::stop_sound(const std::string& name) {
    std::erase_if(playing_, [this, &name](const Playing& p) {
        if (p.name != name) return false;
        backend_->stop_channel(p.channel);
        return true;
    });
}

// Music has no entry in playing_, so this leaves it to stop_music.
void Audio::stop_all() {
    for (const Playing& p : playing_) backend_->stop_channel(p.channel);
    playing_.clear();
}

bool Audio::is_playing(const std::string& name) const {
    return std::any_of(playing_.begin(), playing_.end(), [this, &name](const Playing& p) {
        return p.name == name && backend_->channel_playing(p.channel);
    });
}

bool Audio::is_playing(int id) const {
    return std::any_of(playing_.begin(), playing_.end(), [this, id](const Playing& p) {
        return p.id == id && backend_->channel_playing(p.channel);
    });
}

void Audio::play_music(const std::string& name) {
    // The prefix tells tracks from sounds in the shared record; stops are not recorded.
    calls_.push_back(SoundCall{frame_, "music:" + name, 0, true});
    music_ = name;
    backend_->play_music(name);
}

void Audio::stop_music() {
    music_.clear();
    backend_->stop_music();
}

}  // namespace eng
