#include "platform/sdl_audio.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "audio/sound_dir.h"
#include "engine/sprite/sprite.h"

namespace {

using testing::HasSubstr;

const std::string built_dir = std::string(CORVEX_ASSET_DIR) + "/sounds";

class SdlAudioTest : public testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        audio = std::make_unique<plat::SdlAudio>();
        audio->load_dir(built_dir);
    }
    std::unique_ptr<plat::SdlAudio> audio;
};

TEST_F(SdlAudioTest, LoadsEverySoundAndTrackOfTheBuiltIndex) {
    std::ifstream in(built_dir + "/index.json");
    const auto index = nlohmann::json::parse(in);
    ASSERT_FALSE(index["sounds"].empty());
    ASSERT_FALSE(index["music"].empty());
    for (const char* list : {"sounds", "music"})
        for (const auto& entry : index[list])
            EXPECT_TRUE(audio->has_sound(entry["name"].get<std::string>())) << entry["name"];
    EXPECT_FALSE(audio->has_sound("s_not_a_sound"));
    EXPECT_EQ(audio->play("s_not_a_sound", 50, false), -1);
}

TEST_F(SdlAudioTest, PlayedSoundReportsPlayingUntilStopped) {
    const int channel = audio->play("s_copter", 50, true);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio->channel_playing(channel));
    audio->stop_channel(channel);
    EXPECT_FALSE(audio->channel_playing(channel));
}

TEST_F(SdlAudioTest, TrackPlaysOnTheMusicStream) {
    const int channel = audio->play("mus_title", 1, true);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio->channel_playing(channel));
    audio->stop_channel(channel);
    EXPECT_FALSE(audio->channel_playing(channel));

    audio->play_music("mus_level1");
    EXPECT_TRUE(audio->channel_playing(channel));
    audio->stop_music();
    EXPECT_FALSE(audio->channel_playing(channel));
}

TEST_F(SdlAudioTest, FullMixerGivesTheChannelOfTheLowestPriorityToAHigherOne) {
    std::vector<int> channels;
    for (int c; (c = audio->play("s_copter", 10, true)) >= 0;) {
        channels.push_back(c);
        ASSERT_LT(channels.size(), 1000u) << "equal priority must not steal";
    }
    ASSERT_GT(channels.size(), 8u);
    const int lowest = channels[7];
    audio->stop_channel(lowest);
    ASSERT_EQ(audio->play("s_copter", 5, true), lowest);

    EXPECT_EQ(audio->play("s_ufo", 3, true), -1);
    EXPECT_EQ(audio->play("s_ufo", 20, true), lowest);
    EXPECT_TRUE(audio->channel_playing(lowest));

    const int next = audio->play("s_ufo", 20, true);
    ASSERT_GE(next, 0);
    EXPECT_NE(next, lowest);
    for (int c : channels) EXPECT_TRUE(audio->channel_playing(c));
}

TEST(SdlAudio, UnloadableSoundIsAnAssetErrorNamingTheFile) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dir = write_sound_dir(
        R"({"sounds": [{"name": "s_gone", "file": "s_gone.wav", "seconds": 0.1}]})");
    plat::SdlAudio audio;
    try {
        audio.load_dir(dir.string());
        ADD_FAILURE() << "loaded";
    } catch (const eng::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir / "s_gone.wav").string() + ": "));
    }
    EXPECT_FALSE(audio.has_sound("s_gone"));
}

}  // namespace
