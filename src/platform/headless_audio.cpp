/*
 * Simulates sound playback by counting frames. load_dir fills a table of lengths, play turns a
 * length into an end frame, and channel_playing compares that with now_, which tick advances.
 * Nothing is announced when a sound ends: its channel simply stops counting as playing and a later
 * play may take it over.
 */
#include "platform/headless_audio.h"
#include "engine/sprite/json_file.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/sprite/sprite.h"

namespace plat {

namespace {

void read_entries(const nlohmann::json& index, const char* list, const std::string& path,
                  std::map<std::string, double>& lengths) {
    // A missing list is allowed and adds nothing.
    if (!index.contains(list)) return;
    const nlohmann::json& entries = index[list];
    if (!entries.is_array()) throw eng::AssetError(path + ": \"" + list + "\" must be a list");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& e = entries[i];
        const std::string where = path + ": " + list + "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            e["name"].get<std::string>().empty())
            throw eng::AssetError(where + ": needs a name");
        if (!e.contains("seconds") || !e["seconds"].is_number() || e["seconds"].get<double>() < 0)
            throw eng::AssetError(where + ": needs a length in seconds of 0 or more");
        // A repeated name keeps its last length; music is read after sounds, so it wins over a
        // sound of the same name.
        lengths[e["name"].get<std::string>()] = e["seconds"].get<double>();
    }
}

}  // namespace

void HeadlessAudio::load_dir(const std::string& dir) {
    const std::string path = dir + "/index.json";
    const nlohmann::json index = eng::read_json_object(path);
    // Parse everything before keeping any of it, so a bad index changes nothing.
    std::map<std::string, double> lengths;
    read_entries(index, "sounds", path, lengths);
    read_entries(index, "music", path, lengths);
    for (auto& [name, seconds] : lengths) length_seconds_[name] = seconds;
}

bool HeadlessAudio::has_sound(const std::string& name) const {
    return length_seconds_.count(name) != 0;
}

int HeadlessAudio::play(const std::string& name, int priority, bool loop) {
    auto it = length_seconds_.find(name);
    if (it == length_seconds_.end()) return -1;
    // At 60 frames a second, rounded up: 0.51 seconds is 30.6 and becomes 31 frames. A length of 0
    // is over at once.
    const long frames = static_cast<long>(std::ceil(it->second * 60.0));
    const Channel channel{name, loop, now_ + frames, true};
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        // The first finished slot is reused, so an old channel number can come to mean a newer
        // sound.
        if (!channel_playing(static_cast<int>(i))) {
            channels_[i] = channel;
            return static_cast<int>(i);
        }
    }
    // The list grows when all slots are busy, so priority never has to decide.
    channels_.push_back(channel);
    return static_cast<int>(channels_.size() - 1);
}

void HeadlessAudio::stop_channel(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size()))
        channels_[channel].playing = false;
}

bool HeadlessAudio::channel_playing(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    const Channel& c = channels_[channel];
    // The end frame itself is excluded: 31 frames started at frame 100 play through 130.
    return c.playing && (c.loop || now_ < c.ends_at);
}

void HeadlessAudio::tick() {
    ++now_;
}

}  // namespace plat
