/*
 * Defines the one Globals object that game code reads and writes directly, and pairs its members
 * with their names for a field visitor. The booth and the desk dialogs, for example, change it
 * first and then copy the new value to the save store.
 */
#include "game/globals.h"

Globals global;

// Each call on v gives back something callable, which lets the pairs chain. The names are typed by
// hand, so a member added or renamed in the struct needs its pair changed here as well.
void Globals::fields(eng::FieldVisitor& v) {
    v("width", width)("heigh", heigh)("coina", coina)("coinb", coinb);
    v("c_gamepause", c_gamepause)("c_controll", c_controll)("c_draw_gui", c_draw_gui);
    v("c_camera_controll", c_camera_controll);
    v("sfx", sfx)("music", music)("water_shadow", water_shadow);
    v("char_num", char_num)("gun_num", gun_num)("char_hp", char_hp)("boom_dame", boom_dame);
    v("Gun1_dame", Gun1_dame)("Gun2_dame", Gun2_dame)("Gun3_dame", Gun3_dame);
    v("Gun4_dame", Gun4_dame);
    v("char_run_aray", char_run_aray)("char_gethit_aray", char_gethit_aray);
    v("char_decoi_array", char_decoi_array)("char_shop_arays", char_shop_arays);
    v("char_gun_aray", char_gun_aray)("equid", equid);
    v("Akey", Akey)("Dkey", Dkey)("Jkey", Jkey)("Kkey", Kkey)("Ikey", Ikey)("Pkey", Pkey);
    v("Akey_GP", Akey_GP)("Dkey_GP", Dkey_GP)("Jkey_GP", Jkey_GP)("Kkey_GP", Kkey_GP);
    v("Ikey_GP", Ikey_GP)("Pkey_GP", Pkey_GP)("game_padnum", game_padnum);
    v("boss_hp", boss_hp)("boss_hit", boss_hit)("c_boss_hp", c_boss_hp);
    v("ads", ads)("ads_count", ads_count)("ads_count_max", ads_count_max);
    v("Admob_reward_reborn", Admob_reward_reborn)("Admob_reward", Admob_reward);
    v("AdColony_ZoneID", AdColony_ZoneID)("music_track", music_track)("severfile", severfile);
    v("gift_nump", gift_nump)("current_day1", current_day1);
    v("block_backtrack", block_backtrack)("screan_move_take_over", screan_move_take_over);
    v("screan_move_take_over_offset", screan_move_take_over_offset);
}
