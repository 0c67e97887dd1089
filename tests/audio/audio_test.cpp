/*
 * Checks how the sound layer tracks what is playing, both by name and by the id that play_sound
 * returns. The fixture puts a headless backend with three sounds and one track under the audio
 * object, and time moves only when a test ticks that device, so lengths are checked to the exact
 * frame. The last test swaps in a one-channel device to show what becomes of a sound that loses
 * its channel.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/sound_dir.h"
#include "platform/headless_audio.h"

namespace {

constexpr const char* index_text = R"({
  "sounds": [
    {"name": "s_half", "file": "s_half.wav", "seconds": 0.5},
    {"name": "s_blip", "file": "s_blip.wav", "seconds": 0.31},
    {"name": "s_second", "file": "s_second.wav", "seconds": 1.0}
  ],
  "music": [{"name": "mus_a", "file": "mus_a.wav", "seconds": 24.0}]
})";

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<plat::HeadlessAudio>();
        backend->load_dir(write_sound_dir(index_text).string());
        // The raw pointer has to be taken before the move below empties backend. The audio object
        // owns the device from then on, so device is valid only as long as audio is.
        device = backend.get();
        audio = std::make_unique<eng::Audio>(std::move(backend));
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) device->tick();
    }
    plat::HeadlessAudio* device = nullptr;
    std::unique_ptr<eng::Audio> audio;
};

TEST_F(AudioTest, OneShotPlaysForItsLengthInFramesThenStops) {
    struct Case {
        const char* name;
        int frames;
    };
    // Lengths round up to whole frames at 60 a second: 0.31 s is 18.6 frames, so s_blip still
    // plays after 18 ticks and has ended after 19.
    for (const Case c : {Case{"s_half", 30}, Case{"s_blip", 19}, Case{"s_second", 60}}) {
        SCOPED_TRACE(c.name);
        const int id = audio->play_sound(c.name, 50, false);
        run(c.frames - 1);
        EXPECT_TRUE(audio->is_playing(c.name));
        EXPECT_TRUE(audio->is_playing(id));
        run(1);
        EXPECT_FALSE(audio->is_playing(c.name));
        EXPECT_FALSE(audio->is_playing(id));
    }
}

TEST_F(AudioTest, LoopedSoundPlaysUntilStopped) {
    const int id = audio->play_sound("s_blip", 50, true);
    run(10000);
    EXPECT_TRUE(audio->is_playing("s_blip"));
    audio->stop_sound(id);
    EXPECT_FALSE(audio->is_playing("s_blip"));
    EXPECT_FALSE(audio->is_playing(id));
}

TEST_F(AudioTest, StoppingByNameStopsEveryInstanceAndNothingElse) {
    // One looped and one plain instance share the name, so the stop has to reach both kinds.
    audio->play_sound("s_half", 50, true);
    audio->play_sound("s_half", 50, false);
    const int other = audio->play_sound("s_second", 50, false);
    audio->stop_sound("s_half");
    EXPECT_FALSE(audio->is_playing("s_half"));
    EXPECT_TRUE(audio->is_playing(other));

    // Started again so that stop_all has two names to silence, this one and the s_second that is
    // still playing.
    audio->play_sound("s_half", 50, true);
    audio->stop_all();
    EXPECT_FALSE(audio->is_playing("s_half"));
    EXPECT_FALSE(audio->is_playing("s_second"));
}

TEST_F(AudioTest, StoppingOneIdLeavesTheOtherInstancePlaying) {
    const int first = audio->play_sound("s_half", 50, true);
    const int second = audio->play_sound("s_half", 50, true);
    audio->stop_sound(first);
    EXPECT_FALSE(audio->is_playing(first));
    EXPECT_TRUE(audio->is_playing(second));
    EXPECT_TRUE(audio->is_playing("s_half"));
}

TEST_F(AudioTest, FinishedSoundDoesNotInheritItsChannelsNextSound) {
    audio->play_sound("s_blip", 50, false);
    run(19);
    audio->play_sound("s_second", 50, true);  // the device reuses the free channel
    EXPECT_FALSE(audio->is_playing("s_blip"));
    EXPECT_TRUE(audio->is_playing("s_second"));
}

TEST_F(AudioTest, RecordsEveryCallIncludingUnknownNamesAndMusic) {
    audio->set_frame(12);
    audio->play_sound("s_half", 50, false);
    audio->set_frame(40);
    // The index lacks this name, yet the call is logged with its own priority and loop flag; only
    // the playing checks further down come out false.
    const int unknown = audio->play_sound("s_nothing", 7, true);
    audio->play_music("mus_a");

    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(audio->calls().size(), 3u);
    const eng::SoundCall& a = audio->calls()[0];
    EXPECT_EQ(a.frame, 12);
    EXPECT_EQ(a.name, "s_half");
    EXPECT_EQ(a.priority, 50);
    EXPECT_FALSE(a.loop);
    const eng::SoundCall& b = audio->calls()[1];
    EXPECT_EQ(b.frame, 40);
    EXPECT_EQ(b.name, "s_nothing");
    EXPECT_EQ(b.priority, 7);
    EXPECT_TRUE(b.loop);
    EXPECT_EQ(audio->calls()[2].name, "music:mus_a");
    EXPECT_TRUE(audio->calls()[2].loop);

    EXPECT_FALSE(audio->is_playing("s_nothing"));
    EXPECT_FALSE(audio->is_playing(unknown));
    EXPECT_EQ(audio->current_music(), "mus_a");
    EXPECT_EQ(device->music(), "mus_a");
    audio->stop_music();
    EXPECT_EQ(audio->current_music(), "");
    EXPECT_EQ(device->music(), "");
}

TEST_F(AudioTest, TrackPlayedAsLoopedSoundPlaysUntilStopped) {
    audio->play_sound("mus_a", 1, true);
    // 4320 frames are 72 s, three times the length of the 24 s track, so still playing here means
    // that it loops.
    run(24 * 60 * 3);
    EXPECT_TRUE(audio->is_playing("mus_a"));
    audio->stop_sound("mus_a");
    EXPECT_FALSE(audio->is_playing("mus_a"));
}

// One channel that a louder sound takes over, as a full mixer does.
class OneChannelDevice : public eng::AudioBackend {
public:
    void load_dir(const std::string&) override {}
    bool has_sound(const std::string&) const override { return true; }
    int play(const std::string&, int priority, bool) override {
        // An equal priority is refused too. In the test below 10 takes the free channel, 5 gets -1
        // and 90 takes over.
        if (busy_ && priority <= priority_) return -1;
        busy_ = true;
        priority_ = priority;
        return 0;
    }
    void stop_channel(int) override { busy_ = false; }
    // Stays true after a takeover, so this answer alone can't tell the audio object that s_low was
    // cut off; the sign is that channel 0 was handed out again.
    bool channel_playing(int) const override { return busy_; }
    void play_music(const std::string&) override {}
    void stop_music() override {}

private:
    bool busy_ = false;
    int priority_ = 0;
};

TEST(AudioStealing, SoundWhoseChannelWasTakenIsNoLongerPlaying) {
    eng::Audio audio(std::make_unique<OneChannelDevice>());
    audio.play_sound("s_low", 10, true);
    audio.play_sound("s_lower", 5, true);
    EXPECT_TRUE(audio.is_playing("s_low"));
    EXPECT_FALSE(audio.is_playing("s_lower"));
    audio.play_sound("s_high", 90, true);
    EXPECT_FALSE(audio.is_playing("s_low"));
    EXPECT_TRUE(audio.is_playing("s_high"));
}

}  // namespace
