#pragma once
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/input/keycodes.h"

/**
 * The game's globals, under the names the game's code uses. Reset at the start
 * of every run (a full restart too); the save store fills most of them.
 */
struct Globals {
    // view
    int width = 288;
    int heigh = 160;

    // coins: the balance and its integrity twin
    double coina = 0;
    double coinb = 0;

    // control flags
    int c_gamepause = 0;
    int c_controll = 0;
    int c_draw_gui = 0;
    int c_camera_controll = 1;

    // switches, saved as "sfx", "music", "water_shadow"
    int sfx = 1;
    int music = 1;
    int water_shadow = 1;

    // player build
    int char_num = 1;
    int gun_num = 1;
    int char_hp = 1;
    int boom_dame = 30;
    int Gun1_dame = 0, Gun2_dame = 0, Gun3_dame = 0, Gun4_dame = 0;

    // look tables, indexed from 1 (entry 0 unused)
    std::vector<int> char_run_aray, char_gethit_aray, char_decoi_array, char_shop_arays;
    std::vector<int> char_gun_aray;
    // the upgrade room's six item pictures, by sprite number, indexed from 1
    std::vector<int> equid;

    // keyboard bindings and gamepad buttons
    int Akey = eng::key::a, Dkey = eng::key::d, Jkey = eng::key::j, Kkey = eng::key::k,
        Ikey = eng::key::i, Pkey = eng::key::p;
    int Akey_GP = eng::key::pad_left, Dkey_GP = eng::key::pad_right, Jkey_GP = eng::key::pad_face1,
        Kkey_GP = eng::key::pad_face2, Ikey_GP = eng::key::pad_face4, Pkey_GP = eng::key::pad_start;
    int game_padnum = -99;

    // boss state
    double boss_hp = 0;
    int boss_hit = 0;
    int c_boss_hp = 0;

    // adverts
    int ads = 1;
    double ads_count = 0;
    double ads_count_max = 45;
    int Admob_reward_reborn = 0;
    std::string Admob_reward;
    std::string AdColony_ZoneID;

    // daily gift: gifts taken so far and the day of the month of the last one
    int gift_nump = 0;
    int current_day1 = 99;

    std::string music_track;
    int severfile = -1;

    // player: last safe ground and the vertical camera take-over
    eng::Handle block_backtrack;
    int screan_move_take_over = 0;
    double screan_move_take_over_offset = 0;

    void fields(eng::FieldVisitor& v);
};

extern Globals global;
