#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

/** HMAC-SHA-256 of data under key. */
std::array<uint8_t, 32> hmac_sha256(std::string_view key, std::string_view data);
/** The same, as 64 lowercase hex digits. */
std::string hmac_sha256_hex(std::string_view key, std::string_view data);

/**
 * A key -> number map kept in one text file that notices editing and damage:
 *
 *     corvex-save 1
 *     coina=120
 *     speed=0.1
 *     mac=<64 hex digits>
 *
 * Keys are [A-Za-z0-9_], one per line in sorted order; values are the shortest
 * text that reads back to the same double. The last line is HMAC-SHA-256, keyed
 * by a secret from the settings, of every byte before it.
 */
class ProtectedStore {
public:
    using Map = std::map<std::string, double>;

    /** A real store is a few kilobytes; a file larger than this is not read at all. */
    static constexpr size_t max_file_bytes = 1 << 20;

    enum class Status {
        ok,
        missing,     // no file at the path
        unreadable,  // there, but opening or reading it failed, or not a plain file of sane size
        bad_check,   // read, but not this format or the mac does not match
    };

    /** What one file held. Reading never changes anything on disk. */
    struct ReadResult {
        Status status = Status::missing;
        Map map;
        std::string message;  // why it failed; empty when ok
    };

    /** Where the map that load() returns came from. */
    enum class Source { file, backup, empty };

    struct LoadResult {
        Status status = Status::missing;  // of the file at the path itself
        Source source = Source::empty;
        Map map;
        std::string message;  // one debug line saying what happened
        // A file that may hold a newer store could not be read; saving this run would bury it.
        bool hold_saves = false;
    };

    /** For tests: where save() stops, as if the machine died there. */
    enum class StopAt { never, after_tmp, after_backup };

    /** For tests: asked before each file's bytes are read; a nonzero errno fails the read. */
    using ReadFault = std::function<int(const std::string& path)>;
    static void set_read_fault(ReadFault fault);

    /** Reads and checks one file: only a regular file up to max_file_bytes, without blocking. */
    static ReadResult read(const std::string& path, const std::string& key);

    /**
     * Loads at start: the file if it passes; otherwise a file that was read whole
     * but fails its check is renamed to path.bad-N (first free N), one that could
     * not be read is left where it is (and hold_saves set), and the backup
     * (path.bak) is tried the same way; otherwise an empty map.
     */
    static LoadResult load(const std::string& path, const std::string& key);

    /**
     * Writes the whole map: whatever is at path.tmp is cleared, path.tmp is
     * written and synced, the current file (if it passes its check) becomes
     * path.bak (a backup that cannot be removed is moved aside first), path.tmp
     * is renamed over path, and the folder is synced. Something at path that is
     * not a plain file of sane size is moved aside rather than replaced. At every moment either
     * path or path.bak holds a good store. On failure returns false and says why in *error (when
     * given).
     */
    static bool save(const std::string& path, const Map& map, const std::string& key,
                     std::string* error = nullptr, StopAt stop = StopAt::never);

    /** The bytes save() writes. Throws std::invalid_argument for a bad key name. */
    static std::string encode(const Map& map, const std::string& key);
    /** Parses and checks bytes; status is ok or bad_check. */
    static ReadResult decode(std::string_view bytes, const std::string& key);

    static bool valid_key(std::string_view name);
};

}  // namespace eng
