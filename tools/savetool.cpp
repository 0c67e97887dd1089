// corvex_save: prints and edits a save store with the same code the game uses.
//
//     corvex_save --file PATH [--key KEY] print
//     corvex_save --file PATH [--key KEY] set NAME VALUE
//     corvex_save --file PATH [--key KEY] remove NAME
//
// Without --key the secret comes from CORVEX_SAVE_KEY, else from the game's
// settings file (--settings PATH, default the build's assets/config/settings.ini
// beside this tool's folder). Errors exit with 2 and
// one line on stderr; a file that fails its check is never rewritten. A set of a key
// the game does not know, or of a value it never writes, is done with a warning.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/save/protected_store.h"
#include "engine/services/settings.h"
#include "game/startup/save_keys.h"
#include "game/startup/save_store.h"

namespace {

using eng::ProtectedStore;

constexpr const char* usage =
    "usage: corvex_save --file PATH [--key KEY | --settings INI] print | set NAME VALUE | remove "
    "NAME";

int fail(const std::string& line) {
    std::fprintf(stderr, "corvex_save: %s\n", line.c_str());
    return 2;
}

bool parse_number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::string number_text(double v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

void warn(const std::string& line) {
    std::fprintf(stderr, "corvex_save: warning: %s\n", line.c_str());
}

/** Warns on a key the game does not know, or a value it never writes there. */
void check_against_table(const std::string& name, double value) {
    const game::SaveKeyInfo* k = game::find_save_key(name);
    if (!k) {
        warn("the game does not use key " + name);
        return;
    }
    if (k->allows(value)) return;
    std::string range = std::isinf(k->high) ? "at least " + number_text(k->low)
                                            : number_text(k->low) + " to " + number_text(k->high);
    if (k->step > 1)
        range += " in steps of " + number_text(k->step);
    else if (k->step == 1)
        range += ", whole numbers";
    warn(name + " = " + number_text(value) + " is not a value the game writes (" + range +
         "; default " + number_text(k->def) + ")");
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, key, settings;
    bool have_key = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settings" && i + 1 < argc) {
            settings = argv[++i];
        } else if ((arg == "--file" || arg == "--key") && i + 1 < argc) {
            (arg == "--file" ? file : key) = argv[++i];
            have_key = have_key || arg == "--key";
        } else if (arg.rfind("--", 0) == 0) {
            return fail("unknown or incomplete option " + arg + "; " + usage);
        } else {
            rest.push_back(arg);
        }
    }
    if (!have_key) {
        if (const char* env = std::getenv("CORVEX_SAVE_KEY")) {
            key = env;
        } else {
            std::error_code ec;
            auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
            if (settings.empty() && !ec)
                settings =
                    (exe.parent_path().parent_path() / "assets/config/settings.ini").string();
            key = eng::Settings::load(settings, [](const std::string&) {}).get("save", "key", "");
            if (key.empty())
                return fail("no key: pass --key, set CORVEX_SAVE_KEY or give --settings");
        }
    }
    if (file.empty() || rest.empty()) return fail(usage);

    const std::string& command = rest[0];
    const size_t want = command == "print" ? 1 : command == "remove" ? 2 : command == "set" ? 3 : 0;
    if (want == 0 || rest.size() != want) return fail(usage);

    ProtectedStore::ReadResult store = ProtectedStore::read(file, key);
    const bool creating = command == "set" && store.status == ProtectedStore::Status::missing;
    if (store.status != ProtectedStore::Status::ok && !creating) {
        switch (store.status) {
            case ProtectedStore::Status::missing:
                return fail(file + ": no such file");
            case ProtectedStore::Status::unreadable:
                return fail(file + " could not be read (" + store.message + ")");
            default:
                return fail(file + " failed its check (" + store.message + ")");
        }
    }

    if (command == "print") {
        std::printf("%s\n", game::SaveStore::json_of(store.map).c_str());
        return 0;
    }
    const std::string& name = rest[1];
    if (command == "set") {
        if (!ProtectedStore::valid_key(name)) {
            return fail("bad key name '" + name + "' (only A-Z, a-z, 0-9 and _ are allowed)");
        }
        double value = 0;
        if (!parse_number(rest[2], value)) return fail("not a number: " + rest[2]);
        check_against_table(name, value);
        store.map[name] = value;
    } else if (store.map.erase(name) == 0) {
        return fail("no key " + name + " in " + file);
    }
    std::string error;
    if (!ProtectedStore::save(file, store.map, key, &error)) return fail(error);
    return 0;
}
