#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/sprite/sprite.h"

namespace eng {

/** An asset index: a JSON object, or an AssetError naming the file and what is wrong. */
inline nlohmann::json read_json_object(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw AssetError(path + ": cannot be opened");
    nlohmann::json index;
    try {
        index = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(path + ": " + e.what());
    }
    if (!index.is_object()) throw AssetError(path + ": must be an object");
    return index;
}

}  // namespace eng
