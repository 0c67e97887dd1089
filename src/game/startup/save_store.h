#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/startup/save_keys.h"

namespace eng {
class Game;
}

namespace game {

/** The save file's name inside the game's data folder. */
inline constexpr const char* save_file_name = "gdata.pnm";

/**
 * The game's save store: one key -> number map held for the whole run and
 * written whole to a protected file (eng::ProtectedStore). Game code reaches
 * the one store through save_store().
 */
class SaveStore {
public:
    using Map = std::map<std::string, double>;
    using Log = std::function<void(const std::string&)>;

    /**
     * Loads data_dir()/gdata.pnm under the secret from the settings, says what
     * happened through game.debug, and adds the "save" section to the dump.
     * Later failures are logged through game.debug too, until close().
     */
    void load(eng::Game& game, const std::string& secret);
    /** The same for any file; log receives the lines (stderr when empty). */
    void load(const std::string& path, const std::string& secret, Log log = {});
    /** Forgets the map, the file and the log (the Game they came from is going away). */
    void close();

    // The game's reads and writes: the default comes from the key's table entry.
    double get(save_key key) const;
    int get_int(save_key key) const;
    /** The value when it is one the key may hold (SaveKeyInfo::allows), else the default. */
    double get_allowed(save_key key) const;
    bool has(save_key key) const;
    void set(save_key key, double value);

    // The same by name, for the save tool and for tests that store keys of their own.
    /** The value, or def when the key is missing or not a finite number. */
    double get(const std::string& key, double def) const;
    /** The value as an int (fraction dropped), or def when missing, not finite or beyond an int. */
    int get_int(const std::string& key, int def) const;
    bool has(const std::string& key) const;
    /** Replaces one value in memory; save() writes it. A bad key name is refused and logged. */
    void set(const std::string& key, double value);
    /** Only the save tool removes keys. */
    void erase(const std::string& key);
    /**
     * Writes the whole map. Returns false and logs on failure, and when load()
     * found a file it could not read (this run's map may be older); never throws.
     */
    bool save();

    const Map& map() const { return map_; }
    const std::string& path() const { return path_; }
    /** The map as a JSON object with exact numbers (non-finite values as null). */
    std::string json() const;
    static std::string json_of(const Map& map);

private:
    void log(const std::string& line) const;

    Map map_;
    std::string path_;
    std::string secret_;
    Log log_;
    bool hold_saves_ = false;
};

/** The game's one store. */
SaveStore& save_store();

}  // namespace game
