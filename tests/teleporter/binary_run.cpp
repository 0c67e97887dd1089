#include "teleporter/binary_run.h"

#include <algorithm>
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
        if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
        last = std::max(last, frame);
    }
    return last;
}

nlohmann::json play(const std::string& room, const fs::path& replay, long frames,
                    const fs::path& data, const fs::path& work) {
    const fs::path dump = work / "dump.json";
    fs::remove(dump);
    std::string cmd = std::string("\"") + CORVEX_BINARY + "\" --headless";
    if (!room.empty()) cmd += " --room " + room;
    if (!replay.empty()) cmd += " --input \"" + replay.string() + "\"";
    cmd += " --dump \"" + dump.string() + "\" --data-dir \"" + data.string() + "\" --frames " +
           std::to_string(frames) + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return nullptr;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* booth_of(const nlohmann::json& dump) {
    for (const auto& i : dump["instances"])
        if (i["kind"] == "tele_port_putton_room") return &i;
    return nullptr;
}

fs::path replay_of(const std::string& name) {
    return fs::path(CORVEX_SOURCE_DIR) / "tests/replays" / (name + ".txt");
}

}  // namespace replay_run
