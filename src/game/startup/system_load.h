#pragma once
#include "engine/core/instance.h"

/**
 * The start room's start-up object: view size, save store, control globals
 * (creation step); look tables, remote settings and advert set-up (game-start step).
 */
class system_load final : public eng::Instance {
public:
    void on_create() override;
    void on_game_start() override;
    void on_async(const eng::AsyncEvent& e) override;
    void fields(eng::FieldVisitor& v) override { v("download_status", download_status); }

    int download_status = -99;  // last status of our download's completion

private:
    void set_up_view();
    void load_save_store();
    void set_up_adverts(double ads_value);
};

namespace game {

/** The local copy of the remote settings, in the data folder. */
std::string remote_settings_path(eng::Game& g);
/** "ads_value" and "ads_time" from the local copy (0 when missing). */
double remote_setting(eng::Game& g, const std::string& key);
/** The sprite numbers of looks 1 to 12 (entry 0 unused) and of guns 1 to 4. */
void fill_look_tables();

}  // namespace game
