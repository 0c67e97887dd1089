/*
 * Keeps a map of names and numbers in a text file that carries its own keyed check, with one
 * backup beside it. encode writes a header, a name=value line per key and a last line with a mac
 * over everything before it; decode checks that mac before it parses a single value. save writes
 * path.tmp, keeps the current file as path.bak if it still decodes, and then renames the new file
 * into place. load tries the file, then the backup, then settles for an empty map, and moves files
 * that fail their check aside.
 */
#include "engine/save/protected_store.h"

#include <fcntl.h>
#include <nettle/hmac.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace eng {

// ---------------------------------------------------------------- the mac

std::array<uint8_t, 32> hmac_sha256(std::string_view key, std::string_view data) {
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
    hmac_sha256_update(&ctx, data.size(), reinterpret_cast<const uint8_t*>(data.data()));
    std::array<uint8_t, 32> out{};
    // Ties the array size in the signature to the library's digest size, so a mismatch stops the
    // build.
    static_assert(SHA256_DIGEST_SIZE == 32);
    hmac_sha256_digest(&ctx, out.size(), out.data());
    return out;
}

std::string hmac_sha256_hex(std::string_view key, std::string_view data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Each byte gives its high digit first, so 0xA7 becomes "a7". The lower case matters because
    // decode compares the text of the mac, not its bytes.
    for (uint8_t b : hmac_sha256(key, data)) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// ---------------------------------------------------------------- format

namespace {

// The newline is part of the header, and the header is covered by the mac. Changing this text
// makes decode reject every file written with the old one.
constexpr std::string_view k_header = "corvex-save 1\n";
constexpr std::string_view k_mac_tag = "mac=";
constexpr size_t k_mac_digits = 64;

std::string base_name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string errno_text(int err) {
    return std::strerror(err);
}

// Compares the whole length so a forger learns nothing from how long it took.
bool same_mac(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

// Names can hold neither = nor a newline, which is what lets decode split a line in just one way.
// The name mac is allowed, since decode looks for the mac on the last line only.
bool ProtectedStore::valid_key(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string ProtectedStore::encode(const Map& map, const std::string& key) {
    std::string out(k_header);
    char buf[64];
    for (const auto& [name, value] : map) {
        if (!valid_key(name)) {
            throw std::invalid_argument("bad key name '" + name +
                                        "' (only A-Z, a-z, 0-9 and _ are allowed)");
        }
        // std::to_chars ignores the locale, so the decimal sign is a point everywhere, and the
        // shortest form of a double needs at most 24 of the 64 characters.
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        out += name;
        out += '=';
        out.append(buf, r.ptr);
        out += '\n';
    }
    // Computed over the header and all key lines before the tag is appended, which is exactly the
    // part decode cuts out as signed_part.
    const std::string mac = hmac_sha256_hex(key, out);
    out += k_mac_tag;
    out += mac;
    out += '\n';
    return out;
}

// The status starts as bad_check and turns ok only at the very end. A failure late in the body can
// leave earlier keys in the map, so callers must look at the status first.
ProtectedStore::ReadResult ProtectedStore::decode(std::string_view bytes, const std::string& key) {
    ReadResult r;
    r.status = Status::bad_check;
    if (bytes.substr(0, k_header.size()) != k_header) {
        r.message = "wrong header";
        return r;
    }
    // The header check above means there are at least two bytes.
    const size_t nl = bytes.rfind('\n', bytes.size() - 2);
    // The search began one byte before the end, so it passed over the final newline and found the
    // one closing the line above; the mac line starts right after it.
    const size_t mac_at = nl == std::string_view::npos ? 0 : nl + 1;
    const std::string_view mac_line = bytes.substr(mac_at);
    // A file holding only the header ends up with mac_at 0 and stops here. This also guarantees
    // that signed_part contains the full header, which is cut off below.
    if (mac_at < k_header.size() || mac_line.substr(0, k_mac_tag.size()) != k_mac_tag) {
        r.message = "no mac line";
        return r;
    }
    // The line must be exactly 69 bytes: 4 for the tag, 64 digits and the newline. Anything
    // trailing is refused.
    if (mac_line.size() != k_mac_tag.size() + k_mac_digits + 1 || mac_line.back() != '\n') {
        r.message = "malformed mac line";
        return r;
    }
    const std::string_view signed_part = bytes.substr(0, mac_at);
    if (!same_mac(mac_line.substr(k_mac_tag.size(), k_mac_digits),
                  hmac_sha256_hex(key, signed_part))) {
        r.message = "mac does not match";
        return r;
    }
    std::string_view body = signed_part.substr(k_header.size());
    int line_no = 1;
    while (!body.empty()) {
        ++line_no;
        // The body ends with the newline before the mac line, so find succeeds for every line and
        // end + 1 stays in range. An empty body skips the loop and gives a valid empty map.
        const size_t end = body.find('\n');
        const std::string_view line = body.substr(0, end);
        body.remove_prefix(end + 1);
        const size_t eq = line.find('=');
        const std::string_view name = line.substr(0, eq);
        if (eq == std::string_view::npos || !valid_key(name)) {
            r.message = "bad key on line " + std::to_string(line_no);
            return r;
        }
        const std::string_view text = line.substr(eq + 1);
        double value = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text: 1.5x parses as 1.5 but leaves ptr at the x, so it
        // is refused.
        if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
            r.message = "bad value on line " + std::to_string(line_no);
            return r;
        }
        if (!r.map.emplace(std::string(name), value).second) {
            r.message = "key repeated on line " + std::to_string(line_no);
            return r;
        }
    }
    r.status = Status::ok;
    return r;
}

// ---------------------------------------------------------------- files

namespace {

// refused: there, but a pipe, a device, a folder or far too big to be a store.
enum class Got { ok, missing, failed, refused };

// One hook for the whole process, kept in a function so that it is constructed before its first
// use. While it is empty, read_bytes goes straight to the file.
ProtectedStore::ReadFault& read_fault() {
    static ProtectedStore::ReadFault fault;
    return fault;
}

Got read_bytes(const std::string& path, std::string& out, std::string& why) {
    out.clear();
    // O_NONBLOCK so a named pipe in its place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR: a file stands where a folder on the path should be, so nothing is here.
        if (errno == ENOENT || errno == ENOTDIR) return Got::missing;
        why = errno_text(errno);
        return Got::failed;
    }
    // The text is built before close runs, so the errno it describes is that of the failed call
    // and not one set by close.
    auto give_up = [&](Got got, std::string text) {
        why = std::move(text);
        ::close(fd);
        return got;
    };
    struct stat st;
    // Asks about the open descriptor rather than the path, so the file that was checked is the one
    // that is read even if the name changes hands in between.
    if (::fstat(fd, &st) != 0) return give_up(Got::failed, errno_text(errno));
    if (!S_ISREG(st.st_mode)) return give_up(Got::refused, "not a regular file");
    const auto too_large = [](auto bytes) {
        return "too large (" + std::to_string(bytes) + " bytes)";
    };
    if (static_cast<uint64_t>(st.st_size) > ProtectedStore::max_file_bytes) {
        return give_up(Got::refused, too_large(st.st_size));
    }
    if (read_fault()) {
        // The hook returns 0 to let the read go on, or an errno value that is reported as if the
        // system had failed.
        if (const int err = read_fault()(path)) return give_up(Got::failed, errno_text(err));
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return give_up(Got::failed, errno_text(errno));
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        // It may grow while being read.
        if (out.size() > ProtectedStore::max_file_bytes) {
            return give_up(Got::refused, too_large(out.size()));
        }
    }
    ::close(fd);
    return Got::ok;
}

// Replaces whatever the path held and returns true only once the bytes are synced and the file is
// closed. A failed write leaves a partial file behind; for path.tmp the next save clears it.
bool write_synced(const std::string& path, std::string_view bytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + path + ": " + errno_text(errno);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot write " + path + ": " + errno_text(errno);
            ::close(fd);
            return false;
        }
        // write may take fewer bytes than it was given, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    // The sync has to come before save's rename; otherwise a power cut could leave the new name on
    // a file whose contents never reached the disk.
    if (::fsync(fd) != 0) {
        why = "cannot sync " + path + ": " + errno_text(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        why = "cannot close " + path + ": " + errno_text(errno);
        return false;
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A rename is only durable once the folder entry itself reaches the disk.
void sync_folder(const std::string& path) {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a folder that cannot be opened does not
    // undo a finished save.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/** Renames path to path.bad-N for the first N not taken; returns the new name or "". */
std::string move_aside(const std::string& path, std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        const std::string target = path + ".bad-" + std::to_string(n);
        // link() refuses an existing target, so an earlier one is never overwritten.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            sync_folder(path);
            return target;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or a folder): fall back to a checked rename.
        struct stat st;
        // rename would replace an existing target, so a taken name is skipped first. lstat also
        // counts a dangling symlink as taken.
        if (::lstat(target.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            sync_folder(path);
            return target;
        }
        why = errno_text(errno);
        return "";
    }
    why = "no free .bad-N name";
    return "";
}

// Keeps the raw read outcome beside the result, because failed and refused both become unreadable
// while settle treats them differently.
struct Checked {
    Got got = Got::missing;
    ProtectedStore::ReadResult result;
};

Checked read_checked(const std::string& path, const std::string& key) {
    using Status = ProtectedStore::Status;
    std::string bytes, why;
    Checked c;
    c.got = read_bytes(path, bytes, why);
    switch (c.got) {
        case Got::missing:
            c.result = {Status::missing, {}, "no such file"};
            break;
        case Got::failed:
        case Got::refused:
            c.result = {Status::unreadable, {}, why};
            break;
        case Got::ok:
            c.result = ProtectedStore::decode(bytes, key);
            break;
    }
    return c;
}

/**
 * Says what happened to a file that did not load, and moves it aside only when it
 * was read whole and failed: one that could not be read may be a good store that
 * is only out of reach for now.
 */
std::string settle(const std::string& path, const Checked& c, bool& hold_saves) {
    const std::string& message = c.result.message;
    if (c.got == Got::refused) return "was not read (" + message + "), left as it is";
    if (c.got == Got::failed) {
        // save renames over a file that it could not read, so this flag is what protects a store
        // that is out of reach for now. save is not given the flag; its caller has to honour it.
        hold_saves = true;
        return "could not be read (" + message + "), left as it is";
    }
    std::string why;
    const std::string moved = move_aside(path, why);
    return "failed its check (" + message + ")" +
           (moved.empty() ? ", could not be moved aside (" + why + ")"
                          : ", moved to " + base_name(moved));
}

}  // namespace

// An empty function turns the hook off again. It applies to all later reads, including those made
// by load and save.
void ProtectedStore::set_read_fault(ReadFault fault) {
    read_fault() = std::move(fault);
}

// Only looks: unlike load it moves nothing aside and does not try the backup.
ProtectedStore::ReadResult ProtectedStore::read(const std::string& path, const std::string& key) {
    return read_checked(path, key).result;
}

// The status describes the main file even when the map came from the backup; source tells which of
// the two was used.
ProtectedStore::LoadResult ProtectedStore::load(const std::string& path, const std::string& key) {
    const std::string name = base_name(path);
    LoadResult out;
    Checked main = read_checked(path, key);
    out.status = main.result.status;
    if (main.result.status == Status::ok) {
        out.source = Source::file;
        out.map = std::move(main.result.map);
        out.message =
            "save store: loaded " + name + " (" + std::to_string(out.map.size()) + " keys)";
        return out;
    }

    std::string line = "save store: ";
    if (main.result.status == Status::missing) {
        line += "no " + name;
    } else {
        line += name + " " + settle(path, main, out.hold_saves);
    }

    const std::string bak = path + ".bak";
    Checked backup = read_checked(bak, key);
    if (backup.result.status == Status::ok) {
        out.source = Source::backup;
        out.map = std::move(backup.result.map);
        line += ", loaded the backup";
    } else if (backup.result.status == Status::missing) {
        line += ", no backup, starting empty";
    } else {
        // An unreadable backup sets hold_saves too, since the next save could replace it.
        line += ", the backup " + settle(bak, backup, out.hold_saves) + ", starting empty";
    }
    if (out.hold_saves) line += "; nothing is saved this run, so it is not replaced";
    out.message = line;
    return out;
}

// Until the final rename the old file stays at path, so a failure before that leaves it loadable.
// The exception is a refused one, which is moved aside just before. stop ends the call early and
// leaves the files as an interruption at that point would.
bool ProtectedStore::save(const std::string& path, const Map& map, const std::string& key,
                          std::string* error, StopAt stop) {
    std::string why;
    auto fail = [&](std::string text) {
        if (error) *error = "save store: " + std::move(text);
        return false;
    };

    std::string bytes;
    try {
        // Encoding comes first so that a bad key name fails before anything on disk is touched.
        bytes = encode(map, key);
    } catch (const std::invalid_argument& e) {
        return fail(e.what());
    }

    std::error_code ec;
    // The error is not looked at here; if the folder is still missing, creating the temporary file
    // fails and reports it.
    std::filesystem::create_directories(folder_of(path), ec);

    const std::string tmp = path + ".tmp";
    // Left by an interrupted save, or anything else in the way: the name is ours.
    struct stat st;
    if (::lstat(tmp.c_str(), &st) == 0) {
        std::filesystem::remove_all(tmp, ec);
        if (ec) return fail("cannot clear " + tmp + ": " + ec.message());
    }
    if (!write_synced(tmp, bytes, why)) return fail(why);
    if (stop == StopAt::after_tmp) return fail("stopped after writing " + base_name(tmp));

    // Only a file that passes becomes the backup; a bad one would push out a good backup.
    std::string current;
    // With no current file the backup step is skipped, so an older .bak survives the first save
    // after a loss.
    const Got got = read_bytes(path, current, why);
    if (got == Got::ok && decode(current, key).status == Status::ok) {
        const std::string bak = path + ".bak";
        // A backup that cannot be removed (a folder, say) must not stop every save.
        if (::unlink(bak.c_str()) != 0 && errno != ENOENT && move_aside(bak, why).empty()) {
            return fail("cannot replace " + bak + ": " + why);
        }
        // The link gives the old contents a second name, and the rename below then moves path to
        // the new file and leaves the old one under .bak. Where links are not possible the bytes
        // are written out as a copy.
        if (::link(path.c_str(), bak.c_str()) != 0 && !write_synced(bak, current, why)) {
            return fail(why);
        }
    }
    if (stop == StopAt::after_backup) return fail("stopped after keeping the backup");
    // A folder cannot be renamed over, and nothing else unread is thrown away.
    if (got == Got::refused && move_aside(path, why).empty()) {
        return fail("cannot move " + path + " aside: " + why);
    }

    // Both names are in the same folder, so this is a plain replacement: a reader finds either the
    // old file or the new one, never a half-written one.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        return fail("cannot rename " + tmp + " to " + path + ": " + errno_text(errno));
    }
    sync_folder(path);
    return true;
}

}  // namespace eng
