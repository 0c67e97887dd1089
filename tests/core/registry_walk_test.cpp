// Every kind the game registers can be placed in an empty room, stepped and drawn.
#include <gtest/gtest.h>

#include "game/game_setup.h"
#include "game/startup/save_store.h"
#include "platform/headless_audio.h"
#include "platform/null_renderer.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

TEST(RegistryWalk, EveryGameKindCreatesStepsAndDraws) {
    // kinds save, photograph and log: into a folder of this test's own, not the working directory
    test::TempFolder data;
    eng::GameHooks hooks = game::hooks();
    auto audio = std::make_unique<plat::HeadlessAudio>();
    audio->load_dir(std::string(CORVEX_ASSET_DIR) + "/sounds");
    eng::Game g(hooks, {std::make_unique<plat::NullRenderer>(), std::move(audio)});
    g.sprites().load_dir(std::string(CORVEX_ASSET_DIR) + "/sprites");
    g.fonts().load_dir(std::string(CORVEX_ASSET_DIR) + "/fonts");
    g.set_rooms_dir(std::string(CORVEX_FIXTURE_DIR) + "/rooms");
    g.set_data_dir(data.str());
    g.start_in("empty");
    for (const auto& kind : g.registry().kinds()) {
        SCOPED_TRACE(kind->name);
        eng::Instance* i = g.create(*kind, 64, 64);
        ASSERT_NE(i, nullptr);
        for (int f = 0; f < 3; ++f) g.frame();
    }
    game::save_store().close();
    SUCCEED();
}

TEST(RoomOrder, IndicesMatchTheSaveStore) {
    const auto& order = game::room_order();
    ASSERT_EQ(order.size(), 53u);
    EXPECT_EQ(order[3], "cover");
    EXPECT_EQ(order[4], "");
    EXPECT_EQ(order[5], "Level_0");
    EXPECT_EQ(order[6], "Level_01");
    EXPECT_EQ(order[51], "Level_46");
}

}  // namespace
