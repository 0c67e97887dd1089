/*
 * Runs the SDL backend on the dummy driver against the built sounds, so real files are decoded and
 * mixed without a sound card. The first tests check lookup, channel state and priority stealing
 * through the return values of play. The loudness test taps the mixer's output while it runs and
 * measures the peaks of a busy moment. Mixing goes on in real time beside the test, so that part
 * waits for samples and guards them with a lock.
 */
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "audio/sound_dir.h"
#include "engine/sprite/sprite.h"

namespace {

using testing::HasSubstr;

const std::string built_dir = std::string(CORVEX_ASSET_DIR) + "/sounds";

class SdlAudioTest : public testing::Test {
protected:
    // The last argument 0 keeps a driver already set in the environment. This has to run before
    // the first SdlAudio is made, as SDL reads the variable when audio starts.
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
    // With an empty list the loop below would check nothing and still pass.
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
    // The music stream answers under the same channel number that play gave for a track, so one
    // number serves both ways of starting it.
    EXPECT_TRUE(audio->channel_playing(channel));
    audio->stop_music();
    EXPECT_FALSE(audio->channel_playing(channel));
}

TEST_F(SdlAudioTest, FullMixerGivesTheChannelOfTheLowestPriorityToAHigherOne) {
    std::vector<int> channels;
    // Fills the mixer until play answers -1. All sounds have priority 10, and the count check ends
    // the loop should equals ever steal from each other.
    for (int c; (c = audio->play("s_copter", 10, true)) >= 0;) {
        channels.push_back(c);
        ASSERT_LT(channels.size(), 1000u) << "equal priority must not steal";
    }
    ASSERT_GT(channels.size(), 8u);
    const int lowest = channels[7];
    audio->stop_channel(lowest);
    // The stopped channel is the only free one, so the new sound lands there and becomes the
    // single holder of priority 5 among tens.
    ASSERT_EQ(audio->play("s_copter", 5, true), lowest);

    // 3 is below the lowest priority in the mixer and is refused; 20 then beats the 5 and takes
    // its channel.
    EXPECT_EQ(audio->play("s_ufo", 3, true), -1);
    EXPECT_EQ(audio->play("s_ufo", 20, true), lowest);
    EXPECT_TRUE(audio->channel_playing(lowest));

    // That channel now holds 20, so the next sound of 20 has to take one of the tens instead.
    const int next = audio->play("s_ufo", 20, true);
    ASSERT_GE(next, 0);
    EXPECT_NE(next, lowest);
    for (int c : channels) EXPECT_TRUE(audio->channel_playing(c));
}

// What the device gets, gathered from the mixer's own output as it plays.
class MixerOutput {
public:
    explicit MixerOutput(plat::SdlAudio& audio) : audio_(audio) {
        audio_.set_output_tap([this](const float* s, int n) {
            std::lock_guard lock(mutex_);
            samples_.insert(samples_.end(), s, s + n);
        });
    }
    // The tap captures this object, so it must be taken off before the samples and the mutex go
    // away. For the same reason a MixerOutput may not outlive the audio it listens to.
    ~MixerOutput() { audio_.set_output_tap(nullptr); }
    void clear() {
        std::lock_guard lock(mutex_);
        samples_.clear();
    }
    // Waits until seconds of stereo sound have been mixed.
    std::vector<float> gather(double seconds) {
        // Counts floats, two per frame: 0.3 s makes 26460.
        const std::size_t want = static_cast<std::size_t>(seconds * 44100) * 2;
        // Gives up after about 5 s of waiting, in steps of 5 ms. The lock is released before each
        // sleep so that the tap can append meanwhile.
        for (int waited = 0; waited < 5000; waited += 5) {
            {
                std::lock_guard lock(mutex_);
                // Hands back a copy of everything since the last clear, which can be more than was
                // asked for.
                if (samples_.size() >= want) return samples_;
            }
            SDL_Delay(5);
        }
        ADD_FAILURE() << "the mixer did not run";
        return {};
    }

private:
    plat::SdlAudio& audio_;
    std::mutex mutex_;
    std::vector<float> samples_;
};

float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

TEST_F(SdlAudioTest, LoudestMomentOfALevelIsNotClippedAndStaysLoud) {
    MixerOutput out(*audio);
    audio->play("s_char_shot", 50, false);
    const float one_shot = peak(out.gather(0.3));
    EXPECT_GT(one_shot, 0.3f) << "a lone shot is still plainly heard";

    // Music, rapid fire, two bombs going off and the hits they make, a frame apart.
    audio->play_music("mus_level1");
    const char* burst[] = {"s_char_shot",        "s_char_shot_1",     "s_char_boom_explo",
                           "s_char_shot",        "s_obj_explo",       "s_char_hit",
                           "s_char_shot_1",      "s_char_boom_explo", "s_bullet_explo",
                           "s_obj_bullet_explo", "s_char_shot",       "s_char_hit"};
    // Drops the lone shot measured above, so that the peaks below belong to the burst and the
    // music.
    out.clear();
    for (const char* name : burst) {
        // Equal priorities don't steal, so this also shows that the mixer has room for the whole
        // burst.
        ASSERT_GE(audio->play(name, 50, false), 0) << name;
        SDL_Delay(16);
    }
    const std::vector<float> mixed = out.gather(0.8);
    std::size_t clipped = 0;
    // The limit is the largest positive 16-bit sample as a float; a value at or above it counts as
    // clipped.
    for (float s : mixed) clipped += std::fabs(s) >= 32767.0f / 32768.0f;
    EXPECT_EQ(clipped, 0u) << "of " << mixed.size() << " samples";
    EXPECT_LT(peak(mixed), 1.0f);
    EXPECT_GT(peak(mixed), eng::Limiter::knee) << "the burst is turned down, not muted";
}

TEST(SdlAudio, UnloadableSoundIsAnAssetErrorNamingTheFile) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Only index.json is written, so the index is valid and the load fails on the sound file it
    // names.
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
