/*
 * Answers which rooms can be entered and where their files are; path_of maps a name to a path, and
 * both exists overloads ask the disk anew on each call.
 */
#include "engine/room/room_order.h"

#include <algorithm>
#include <filesystem>

namespace eng {

std::string RoomOrder::path_of(const std::string& name) const {
    if (name.size() > 4 && name.ends_with(".tmj")) return name;
    return rooms_dir_ + "/" + name + ".tmj";
}

bool RoomOrder::exists(int index) const {
    if (index < 0 || index >= static_cast<int>(order_.size())) return false;
    const std::string& name = order_[index];
    return !name.empty() && std::filesystem::exists(path_of(name));
}

bool RoomOrder::exists(const std::string& name) const {
    // A path skips both lists, so a room file outside them can still be entered.
    if (name.ends_with(".tmj")) return std::filesystem::exists(name);
    bool listed = std::find(order_.begin(), order_.end(), name) != order_.end() ||
                  std::find(extra_.begin(), extra_.end(), name) != extra_.end();
    return listed && !name.empty() && std::filesystem::exists(path_of(name));
}

int RoomOrder::index_of(const std::string& name) const {
    // An empty name would otherwise match the first unused index.
    for (size_t i = 0; i < order_.size(); ++i)
        if (!name.empty() && order_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace eng
