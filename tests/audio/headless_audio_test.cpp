/*
 * Tests the headless sound backend directly, without the audio object on top. One test loads the
 * built sound index and looks up the names the game uses, while the others write small index files
 * to a scratch folder to check error messages and channel handling. A load either succeeds or
 * throws an asset error, and channels then advance one frame for each tick.
 */
#include "platform/headless_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "audio/sound_dir.h"
#include "engine/sprite/sprite.h"

namespace {

using testing::HasSubstr;

// Every sound and track the game asks for by name.
const char* const game_sounds[] = {"s_char_menu_click",
                                   "s_char_menu_click_error",
                                   "s_coin",
                                   "s_char_jump",
                                   "s_char_shot",
                                   "s_char_shot_1",
                                   "s_char_hit",
                                   "s_char_die",
                                   "s_char_bounce",
                                   "s_char_teleport",
                                   "s_char_drop_boom",
                                   "s_char_boom_explo",
                                   "s_bullet_explo",
                                   "s_obj_bullet_explo",
                                   "s_obj_explo",
                                   "s_watter_blash",
                                   "s_game_start",
                                   "s_spring_jump",
                                   "s_squid_jump",
                                   "s_trap_spring",
                                   "s_obj_spine_trap",
                                   "s_obj_spine_jump",
                                   "s_obj_canon_shot",
                                   "s_fly_canon",
                                   "s_copter",
                                   "s_ufo",
                                   "s_boss_build_canon",
                                   "s_boss_canon_top",
                                   "s_boss_hit_wall",
                                   "s_boss_flash",
                                   "s_boss_fireball_explo",
                                   "mus_title",
                                   "mus_level1",
                                   "mus_level2",
                                   "mus_level3"};

TEST(HeadlessAudio, BuiltIndexHoldsEverySoundTheGameUses) {
    plat::HeadlessAudio audio;
    audio.load_dir(std::string(CORVEX_ASSET_DIR) + "/sounds");
    for (const char* name : game_sounds) EXPECT_TRUE(audio.has_sound(name)) << name;
    EXPECT_FALSE(audio.has_sound("s_not_a_sound"));
    // Playing an unknown name is not an error for the caller to catch: it answers -1 in place of a
    // channel.
    EXPECT_EQ(audio.play("s_not_a_sound", 50, false), -1);
}

TEST(HeadlessAudio, MalformedIndexNamesTheFileAndReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The cases run from broken text through wrong shapes to bad fields. A reason names the list
    // and the entry counted from zero, so the length of -2 in the second sound is reported as
    // sounds[1].
    const Case cases[] = {
        {"{\"sounds\": [", "parse error"},
        {"[1, 2]", "must be an object"},
        {R"({"sounds": {"name": "s_a"}})", "\"sounds\" must be a list"},
        {R"({"sounds": [{"file": "a.wav", "seconds": 1}]})", "sounds[0]: needs a name"},
        {R"({"music": [{"name": "m", "seconds": "long"}]})", "music[0]: needs a length"},
        {R"({"sounds": [{"name": "s_a", "seconds": 1},
                        {"name": "s_b", "seconds": -2}]})",
         "sounds[1]: needs a length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto dir = write_sound_dir(c.text);
        plat::HeadlessAudio audio;
        try {
            audio.load_dir(dir.string());
            // Reached only when load_dir did not throw; without this line a bad index that loads
            // would skip the checks in the handler unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const eng::AssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr((dir / "index.json").string() + ": "));
            EXPECT_THAT(e.what(), HasSubstr(c.reason));
        }
        // In the last case s_a is well formed and stands before the bad entry, so this checks that
        // a failed load leaves no half of the index behind.
        EXPECT_FALSE(audio.has_sound("s_a"));
    }
}

TEST(HeadlessAudio, MissingIndexIsAnAssetError) {
    plat::HeadlessAudio audio;
    EXPECT_THROW(audio.load_dir("/nonexistent/sounds"), eng::AssetError);
}

TEST(HeadlessAudio, EndedChannelsAreReusedAndStoppedOnesStayStopped) {
    // 0.05 s at 60 frames a second makes 3 frames, the number of ticks run below. The entry names
    // no file, and this backend loads it all the same.
    const auto dir = write_sound_dir(R"({"sounds": [{"name": "s_a", "seconds": 0.05}]})");
    plat::HeadlessAudio audio;
    audio.load_dir(dir.string());
    const int first = audio.play("s_a", 50, false);
    const int looped = audio.play("s_a", 50, true);
    EXPECT_NE(first, looped);
    for (int i = 0; i < 3; ++i) audio.tick();
    EXPECT_FALSE(audio.channel_playing(first));
    EXPECT_TRUE(audio.channel_playing(looped));
    // The first channel has ended and its number is free again, while the looped one is still busy
    // and must not be handed out.
    EXPECT_EQ(audio.play("s_a", 50, false), first);
    audio.stop_channel(looped);
    EXPECT_FALSE(audio.channel_playing(looped));
    // Asking about a channel that was never handed out is allowed, on either side of the range,
    // and answers false.
    EXPECT_FALSE(audio.channel_playing(-1));
    EXPECT_FALSE(audio.channel_playing(99));
}

}  // namespace
