#pragma once
#include <string>
#include <utility>
#include <vector>

namespace eng {

/**
 * The room order (index -> name, the indices the save store keeps) and the rooms
 * outside it that can still be entered by name, with the folder of their files.
 */
class RoomOrder {
public:
    RoomOrder(std::vector<std::string> order, std::vector<std::string> extra)
        : order_(std::move(order)), extra_(std::move(extra)) {}

    /** Directory holding the rooms' .tmj files. */
    void set_rooms_dir(std::string dir) { rooms_dir_ = std::move(dir); }
    const std::string& rooms_dir() const { return rooms_dir_; }

    /** Index -> room name ("" for an unused index). */
    const std::vector<std::string>& names() const { return order_; }
    /** Whether the index names a room whose file is there. */
    bool exists(int index) const;
    /** Whether the name is in the order or the extra rooms and its file is there (or a .tmj path).
     */
    bool exists(const std::string& name) const;
    int index_of(const std::string& name) const;  // -1 when outside the order
    /** A .tmj path is kept; a name is looked for in the rooms folder. */
    std::string path_of(const std::string& name) const;

private:
    std::vector<std::string> order_;
    std::vector<std::string> extra_;
    std::string rooms_dir_ = "assets/rooms";
};

}  // namespace eng
