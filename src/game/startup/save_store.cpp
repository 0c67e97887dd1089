/*
 * Holds the save as a map of names to numbers in memory and leaves the file format to
 * eng::ProtectedStore. load() fills the map and remembers the path and secret that save() needs,
 * so it must come first. Setting or erasing a key changes memory only, until save() writes the
 * whole map. Calls by save_key take the name and default from the key table, then go through the
 * calls by name.
 */
#include "game/startup/save_store.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/checked_cast.h"
#include "engine/core/game.h"
#include "engine/save/protected_store.h"

namespace game {

void SaveStore::load(eng::Game& game, const std::string& secret) {
    const std::string path = (std::filesystem::path(game.data_dir()) / save_file_name).string();
    // The callback keeps a reference to game, so game must outlive its use; close() drops it.
    load(path, secret, [&game](const std::string& line) { game.debug(line); });
    // Registering twice only writes the same dump key twice.
    game.add_dump_section("save", [this] { return json(); });
}

void SaveStore::load(const std::string& path, const std::string& secret, Log log) {
    path_ = path;
    secret_ = secret;
    log_ = std::move(log);
    auto result = eng::ProtectedStore::load(path_, secret_);
    map_ = std::move(result.map);
    hold_saves_ = result.hold_saves;
    // The parameter log hides the member function of that name and has already been moved from,
    // hence this->.
    this->log(result.message);
}

void SaveStore::close() {
    map_.clear();
    // An empty path is what makes save() refuse until the next load.
    path_.clear();
    secret_.clear();
    log_ = {};
    hold_saves_ = false;
}

double SaveStore::get(save_key key) const {
    const SaveKeyInfo& k = info(key);
    return get(k.name, k.def);
}

int SaveStore::get_int(save_key key) const {
    const SaveKeyInfo& k = info(key);
    return get_int(k.name, static_cast<int>(k.def));
}

// A stored hp of 7 lies outside 1 to 5, so this returns the default 1, where get() would return 7.
// The map keeps the 7.
double SaveStore::get_allowed(save_key key) const {
    const SaveKeyInfo& k = info(key);
    const double v = get(k.name, k.def);
    return k.allows(v) ? v : k.def;
}

bool SaveStore::has(save_key key) const {
    return has(info(key).name);
}

void SaveStore::set(save_key key, double value) {
    set(info(key).name, value);
}

double SaveStore::get(const std::string& key, double def) const {
    const auto it = map_.find(key);
    // A stored NaN or infinity reads as the default, although has() still reports the key as
    // present.
    if (it == map_.end() || !std::isfinite(it->second)) return def;
    return it->second;
}

int SaveStore::get_int(const std::string& key, int def) const {
    return eng::checked_cast<int>(get(key, def), def);
}

bool SaveStore::has(const std::string& key) const {
    return map_.count(key) != 0;
}

void SaveStore::set(const std::string& key, double value) {
    // Refused here, not at save time, so one bad name cannot stop every later save.
    if (!eng::ProtectedStore::valid_key(key)) {
        log("save store: refused key '" + key + "' (only A-Z, a-z, 0-9 and _ are allowed)");
        return;
    }
    map_[key] = value;
}

void SaveStore::erase(const std::string& key) {
    map_.erase(key);
}

bool SaveStore::save() {
    if (path_.empty()) {
        log("save store: not saved, no file loaded yet");
        return false;
    }
    // Writing now would replace a file whose contents never reached the map.
    if (hold_saves_) {
        log("save store: not saved, a file that could not be read at the start is kept as it is");
        return false;
    }
    std::string error;
    bool ok = false;
    // An exception becomes an ordinary failure, so callers need only test the result.
    try {
        ok = eng::ProtectedStore::save(path_, map_, secret_, &error);
    } catch (const std::exception& e) {
        error = std::string("save store: ") + e.what();
    }
    if (!ok) log(error);
    return ok;
}

std::string SaveStore::json() const {
    return json_of(map_);
}

std::string SaveStore::json_of(const Map& map) {
    // Written by hand: the shortest text that reads back to the same double, and
    // integers without a trailing ".0".
    std::string out = "{";
    char buf[64];
    for (const auto& [key, value] : map) {
        if (out.size() > 1) out += ',';
        // The replace handler substitutes invalid UTF-8, where the default one would throw.
        out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ':';
        // JSON has no notation for NaN or infinity.
        if (std::isfinite(value)) {
            out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
        } else {
            out += "null";
        }
    }
    out += '}';
    return out;
}

void SaveStore::log(const std::string& line) const {
    if (line.empty()) return;
    if (log_) {
        log_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

SaveStore& save_store() {
    // Built on the first call and shared by every caller afterwards.
    static SaveStore store;
    return store;
}

}  // namespace game
