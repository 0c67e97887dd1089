/*
 * Picks a looped track from the room's name and keeps it in step with the music setting. The
 * choice is shared through global.music_track, so the controller of the next room can stop the old
 * track or carry it on.
 */
#include "game/startup/music_controll.h"

#include <cstdlib>

#include "engine/core/game.h"
#include "game/field_read.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/startup/music_table.h"

namespace game {

std::string music_of_room(const std::string& room) {
    if (room == "cover" || room == "room0") return track_title;
    if (room == "Level_0") return track_level1;
    // Eight characters leave exactly two for the number: "Level_07" gives 7 and the first level
    // track, while "Level_7" matches nothing.
    if (room.size() == 8 && room.starts_with("Level_")) {
        int n = std::atoi(room.c_str() + 6);
        if (n >= 1 && n <= 21) return track_level1;
        if (n >= 22 && n <= 30) return track_level2;
        if (n >= 31 && n <= 46) return track_level3;
    }
    return "";
}

/** Whether a player stands in the room with hearts left. */
bool living_player(eng::Game& g) {
    const char_* p = find_player(g);
    return p && p->hp > 0;
}

}  // namespace game

void music_controll::on_create() {
    eng::Audio& audio = game().audio();
    // Must come before the new choice overwrites the global, the only record here of what was
    // playing.
    if (!global.music_track.empty()) audio.stop_sound(global.music_track);
    std::string chosen = game::music_of_room(game().room_name());
    // a room outside the table keeps the track chosen last
    if (!chosen.empty()) global.music_track = chosen;
    track = global.music_track;
    if (global.music == 1 && !track.empty()) audio.play_sound(track, 1, true);
}

void music_controll::on_step() {
    eng::Audio& audio = game().audio();
    if (track.empty()) return;
    if (global.music == 1) {
        // Death only prevents a restart; a track still playing is left alone.
        if (!audio.is_playing(track) && game::living_player(game()))
            audio.play_sound(track, 1, true);
    } else if (audio.is_playing(track)) {
        audio.stop_sound(track);
    }
}
