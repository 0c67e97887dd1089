/*
 * Runs the game program as a child process over a recorded input file and answers questions about
 * the JSON state it writes at the end. The play function builds the command line and parses the
 * dump, which booth_of, capsule_of and shut_capsule_problem then search. The first two return
 * pointers into that dump, so it must outlive them. By contrast, ends_at_capsule reads the room's
 * map from the asset folder and needs no run.
 */
#include "teleporter/binary_run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace replay_run {

namespace fs = std::filesystem;

long last_frame(const fs::path& replay) {
    std::ifstream in(replay);
    std::string line;
    long last = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        long frame = 0;
        // Blank lines, '#' lines and lines that do not start with a number are skipped, and a file
        // without events gives 0.
        if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
        // Taking the maximum means the events need not be in frame order.
        last = std::max(last, frame);
    }
    return last;
}

nlohmann::json play(const std::string& room, const fs::path& replay, long frames,
                    const fs::path& data, const fs::path& work) {
    const fs::path dump = work / "dump.json";
    // A dump left by an earlier run must not pass for this run's result.
    fs::remove(dump);
    std::string cmd = std::string("\"") + CORVEX_BINARY + "\" --headless";
    if (!room.empty()) cmd += " --room " + room;
    if (!replay.empty()) cmd += " --input \"" + replay.string() + "\"";
    cmd += " --dump \"" + dump.string() + "\" --data-dir \"" + data.string() + "\" --frames " +
           std::to_string(frames) + " 2>/dev/null";
    // Any non-zero status gives a JSON null, which callers detect with is_object().
    if (std::system(cmd.c_str()) != 0) return nullptr;
    std::ifstream in(dump);
    // With exceptions off, a missing or broken dump gives a discarded value, which is_object()
    // rejects too.
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* booth_of(const nlohmann::json& dump) {
    for (const auto& i : dump["instances"])
        if (i["kind"] == "tele_port_putton_room") return &i;
    return nullptr;
}

bool ends_at_capsule(const std::string& room) {
    std::ifstream in(fs::path(CORVEX_ASSET_DIR) / "rooms" / (room + ".tmj"));
    const nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    if (!map.is_object()) return false;
    for (const auto& layer : map["layers"])
        for (const auto& o : layer.value("objects", nlohmann::json::array()))
            if (o.value("type", "") == "boss_building_1") return true;
    return false;
}

const nlohmann::json* capsule_of(const nlohmann::json& dump) {
    for (const auto& i : dump["instances"])
        if (i["kind"] == "boss_building_canon1") return &i;
    return nullptr;
}

std::string shut_capsule_problem(const nlohmann::json& dump, long next) {
    const auto& save = dump["save"];
    if (save.contains("Save_Room") && save["Save_Room"].get<double>() == next)
        return "a room that is not built was saved";
    const nlohmann::json* soldier = nullptr;
    for (const auto& i : dump["instances"]) {
        if (i["kind"] == "boss_building_1") return "the building still stands";
        if (i["kind"] == "tele_effect") return "a teleport was started";
        if (i["kind"] == "char") soldier = &i;
    }
    // The hit points must have gone below zero: a dump with exactly 0 still counts as not beaten.
    if (dump["global"]["boss_hp"].get<double>() >= 0) return "the building was never beaten";
    const nlohmann::json* capsule = capsule_of(dump);
    if (!capsule) return "no capsule stands";
    if (!soldier) return "no soldier";
    // the talk test opens it only for a soldier standing in it
    if (std::abs((*soldier)["x"].get<double>() - (*capsule)["x"].get<double>()) > 16 ||
        std::abs((*soldier)["y"].get<double>() - (*capsule)["y"].get<double>()) > 16)
        return "the soldier is not at the capsule";
    const auto& f = (*capsule)["fields"];
    if (f["active"] != 1) return "the capsule was never opened";
    if ((*capsule)["depth"] != -1 || (*capsule)["image_index"].get<double>() != 0)
        return "the door is not shut over him";
    if (!f["tele_light"].is_null()) return "a beam was started";
    return "";
}

fs::path replay_of(const std::string& name) {
    return fs::path(CORVEX_SOURCE_DIR) / "tests/replays" / (name + ".txt");
}

}  // namespace replay_run
