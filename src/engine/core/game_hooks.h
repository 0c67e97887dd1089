#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace eng {

class Registry;
struct RoomData;

/** What the game layer tells the engine about itself. */
struct GameHooks {
    /** Registers every kind (each subsystem's register function, in a fixed order). */
    std::function<void(Registry&)> register_kinds;
    /** Resets `global` to its start values (start of the run and full restarts). */
    std::function<void()> reset_globals;
    /** Walks `global` for the state dump. */
    std::function<void(FieldVisitor&)> globals_fields;
    /** Room order: index -> room name ("" for an unused index). */
    std::vector<std::string> room_order;
    /**
     * Kinds that do the run's start-up work; start_in() creates them first in a
     * room that does not place them, so any room can be entered directly.
     */
    std::vector<std::string> boot_kinds;
    /**
     * The game's own rules a room must keep to be entered, checked with the engine's before
     * the old room is left: throws RoomError naming the room and what is wrong.
     */
    std::function<void(const RoomData&, const Registry&)> check_room;
    /** Rooms outside the order that can still be entered by name. */
    std::vector<std::string> extra_rooms;
};

}  // namespace eng
