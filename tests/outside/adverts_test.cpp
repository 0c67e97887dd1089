// The advert stand-in: readiness per system, loads and shows over frames, the
// callbacks a rewarded video delivers, scripted failures and replayed callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/outside/adverts.h"
#include "support/test_game.h"

namespace {

/** Keeps every advert callback it is given, as "frame:subtype". */
class advert_listener : public eng::Instance {
public:
    // Entries in order of arrival, such as "12:rewardedvideo_watched". The frame is kept so that
    // tests can check when a callback came as well as which one it was.
    std::vector<std::string> got;
    void on_async(const eng::AsyncEvent& e) override {
        // Async events of another type or id are dropped, so an empty list means no advert
        // callback came, not that no event did.
        if (e.type == eng::AsyncEvent::Type::advert && e.id == 9817)
            got.push_back(std::to_string(game().frame_count()) + ":" + e.subtype);
    }
};

class AdvertsTest : public ::testing::Test {
protected:
    // The listener's kind is registered while the game is being built, before the body creates an
    // instance of it. The body runs after the member initialisers, so the null default of listener
    // does not overwrite the pointer set here.
    AdvertsTest() : tg([](eng::Registry& r) { r.add<advert_listener>("advert_listener"); }) {
        tg.empty_room();
        listener = tg->create<advert_listener>(0, 0);
    }

    /** Runs frames the way the engine does: the adverts advance, then the game's frame. */
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ads.tick();
            tg.step();
        }
    }

    std::vector<std::string> subtypes() const {
        std::vector<std::string> out;
        // Cuts at the first colon, which ends the frame number, so "12:rewardedvideo_watched"
        // becomes "rewardedvideo_watched".
        for (const std::string& s : listener->got) out.push_back(s.substr(s.find(':') + 1));
        return out;
    }

    // The arguments of each recorded advert call, oldest first. The first string names the call,
    // and calls to other services are left out.
    std::vector<std::vector<std::string>> advert_calls() {
        std::vector<std::vector<std::string>> out;
        for (const eng::ServiceCall& c : tg->service_calls())
            if (c.service == "advert") out.push_back(c.args);
        return out;
    }

    test::TestGame tg;
    // Built from tg's services, so it must stay declared after tg: members are constructed in this
    // order and destroyed in reverse.
    eng::Adverts ads{tg->services()};
    advert_listener* listener = nullptr;
};

TEST_F(AdvertsTest, WindowsNeverHasAnAdvertReady) {
    tg->set_system(eng::System::windows);
    ads.init("unit", "app");
    ads.load_interstitial();
    ads.load_rewarded("reward-unit");
    ads.fallback_init("app", "zone");
    // Even forcing an advert ready has no effect on this system, as the status below still reads
    // "Not Ready".
    ads.set_ready(eng::AdKind::rewarded, true);
    // Three times the load time, so a load that was going to land would have done so by now.
    run(ads.load_frames() * 3);

    EXPECT_EQ(ads.interstitial_status(), "Not Ready");
    EXPECT_EQ(ads.rewarded_status(), "Not Ready");
    EXPECT_FALSE(ads.fallback_ready("zone"));
    ads.show_rewarded();
    ads.show_interstitial();
    ads.fallback_show("zone");
    EXPECT_FALSE(ads.showing());
    // One frame longer than a show lasts, which leaves time for callbacks from a show that had
    // started after all.
    run(ads.show_frames() + 1);
    EXPECT_TRUE(listener->got.empty());
    // Shows that do nothing are still what the game asked for.
    EXPECT_EQ(advert_calls().back(), (std::vector<std::string>{"fallback_show", "zone"}));
}

TEST_F(AdvertsTest, RewardedVideoLoadsPlaysAndDeliversBothCallbacks) {
    tg->set_system(eng::System::android);
    ads.set_load_frames(10);
    ads.set_show_frames(30);
    ads.load_rewarded("reward-unit");
    // One frame short of the 10 set above; the next run lands the load exactly on its last frame.
    run(9);
    EXPECT_EQ(ads.rewarded_status(), "Not Ready");
    run(1);
    EXPECT_EQ(ads.rewarded_status(), "Ready");

    ads.show_rewarded();
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(ads.showing_kind(), eng::AdKind::rewarded);
    EXPECT_EQ(ads.rewarded_status(), "Not Ready") << "a show takes the loaded advert";
    // Half of the 30 show frames, hence a progress of 0.5.
    run(15);
    EXPECT_NEAR(ads.show_progress(), 0.5, 1e-9);
    EXPECT_TRUE(listener->got.empty()) << "nothing arrives while the video plays";
    run(15);
    EXPECT_FALSE(ads.showing());
    // Progress drops back to 0 once the show is over and does not stay at 1.
    EXPECT_EQ(ads.show_progress(), 0);
    // The extra frame gives the callbacks of the finished video time to reach the listener.
    run(1);
    // This has to stop the test on failure, since the lines below index both entries.
    ASSERT_EQ(listener->got.size(), 2u);
    EXPECT_EQ(subtypes(),
              (std::vector<std::string>{"rewardedvideo_watched", "rewardedvideo_adclosed"}));
    // Compares only the parts before the colon, which are the frame numbers.
    EXPECT_EQ(listener->got[0].substr(0, listener->got[0].find(':')),
              listener->got[1].substr(0, listener->got[1].find(':')))
        << "both arrive in the same frame";

    // Showing again without a new load does nothing.
    ads.show_rewarded();
    EXPECT_FALSE(ads.showing());
}

TEST_F(AdvertsTest, InterstitialShowsWithoutCallbacks) {
    // Both systems use the same fixture, so the second pass starts from what the first left
    // behind. That works because each show uses up its advert and has ended before the next load.
    for (eng::System sys : {eng::System::android, eng::System::ios}) {
        SCOPED_TRACE(static_cast<int>(sys));
        tg->set_system(sys);
        ads.set_load_frames(5);
        ads.set_show_frames(8);
        ads.load_interstitial();
        run(5);
        ASSERT_EQ(ads.interstitial_status(), "Ready");
        ads.show_interstitial();
        EXPECT_TRUE(ads.showing());
        EXPECT_EQ(ads.showing_kind(), eng::AdKind::interstitial);
        EXPECT_EQ(ads.interstitial_status(), "Not Ready");
        run(8);
        EXPECT_FALSE(ads.showing());
        // Two frames past the end of the show, so that a late callback would still be caught.
        run(2);
        EXPECT_TRUE(listener->got.empty());
    }
}

TEST_F(AdvertsTest, ScriptedLoadFailures) {
    tg->set_system(eng::System::android);
    ads.set_load_frames(4);

    ads.script_next_load_fails(eng::AdKind::rewarded);
    ads.load_rewarded("u");
    // Four frames for the load to fail and one more for the callback to arrive.
    run(5);
    EXPECT_EQ(subtypes(), std::vector<std::string>{"rewardedvideo_loadfailed"});
    EXPECT_EQ(ads.rewarded_status(), "Not Ready");
    ads.load_rewarded("u");
    run(4);
    EXPECT_EQ(ads.rewarded_status(), "Ready") << "only the next load was scripted to fail";

    ads.script_next_load_fails(eng::AdKind::interstitial);
    ads.load_interstitial();
    run(6);
    EXPECT_EQ(ads.interstitial_status(), "Not Ready");
    // The one entry is still the rewarded failure from above; the interstitial has added nothing.
    EXPECT_EQ(listener->got.size(), 1u) << "an interstitial failure posts no callback";
}

TEST_F(AdvertsTest, SetReadyOverridesTheLoad) {
    tg->set_system(eng::System::ios);
    // No load was started, so the advert is ready at once without a frame being run.
    ads.set_ready(eng::AdKind::rewarded, true);
    EXPECT_EQ(ads.rewarded_status(), "Ready");
    ads.set_ready(eng::AdKind::rewarded, false);
    EXPECT_EQ(ads.rewarded_status(), "Not Ready");
    ads.load_interstitial();
    // Here the load is still under way, and setting the advert to not ready must cancel it as well
    // as set the status.
    ads.set_ready(eng::AdKind::interstitial, false);
    // Runs past the frame on which the load would have landed.
    run(ads.load_frames() + 1);
    EXPECT_EQ(ads.interstitial_status(), "Not Ready") << "the cancelled load never lands";
}

TEST_F(AdvertsTest, FallbackZonesShowAndReload) {
    tg->set_system(eng::System::ios);
    ads.set_load_frames(3);
    ads.set_show_frames(6);
    // Naming the zone also starts its load; fallback adverts have no separate load call here.
    ads.fallback_init("fb-app", "death");
    ads.fallback_show("death");
    EXPECT_FALSE(ads.showing()) << "the zone has not loaded yet";
    run(3);
    EXPECT_TRUE(ads.fallback_ready("death"));
    EXPECT_FALSE(ads.fallback_ready("other"));

    ads.fallback_show("other");
    EXPECT_FALSE(ads.showing());
    ads.fallback_show("death");
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(ads.showing_kind(), eng::AdKind::fallback);
    // The show takes 6 frames and a load 3. The zone is ready again on the very frame the show
    // ends, so its next load ran while the advert was still playing.
    run(6);
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(ads.fallback_ready("death")) << "the zone fetched its next advert";
    EXPECT_TRUE(listener->got.empty());

    // Refused shows are recorded just like the one that played, while the fallback_ready queries
    // leave no entry.
    EXPECT_EQ(advert_calls(), (std::vector<std::vector<std::string>>{
                                  {"fallback_init", "fb-app", "death"},
                                  {"fallback_show", "death"},
                                  {"fallback_show", "other"},
                                  {"fallback_show", "death"},
                              }));
}

TEST_F(AdvertsTest, OneShowAtATime) {
    tg->set_system(eng::System::android);
    // Forcing both kinds ready skips loading, so only the show already running can be the reason
    // for refusing the second one.
    ads.set_ready(eng::AdKind::interstitial, true);
    ads.set_ready(eng::AdKind::rewarded, true);
    ads.show_interstitial();
    ads.show_rewarded();
    EXPECT_EQ(ads.showing_kind(), eng::AdKind::interstitial);
    EXPECT_EQ(ads.rewarded_status(), "Ready") << "a refused show keeps its advert";
}

TEST_F(AdvertsTest, InjectedCallbacksArriveNextFrameOnAnySystem) {
    tg->set_system(eng::System::windows);
    ads.inject("rewardedvideo_watched");
    ads.inject("rewardedvideo_adclosed");
    EXPECT_TRUE(listener->got.empty());
    // The listener stamps entries with the count it sees during the frame, which is the value from
    // before the step.
    long before = tg->frame_count();
    // Steps the game without ticking the adverts: an injected callback is already queued and needs
    // no advert time to pass.
    tg.step();
    EXPECT_EQ(listener->got,
              (std::vector<std::string>{std::to_string(before) + ":rewardedvideo_watched",
                                        std::to_string(before) + ":rewardedvideo_adclosed"}));
    EXPECT_EQ(advert_calls(), (std::vector<std::vector<std::string>>{
                                  {"callback", "rewardedvideo_watched"},
                                  {"callback", "rewardedvideo_adclosed"},
                              }));
}

TEST_F(AdvertsTest, EveryCallIsRecordedWithItsArgumentsInOrder) {
    tg->set_system(eng::System::android);
    // With no load time an advert is ready as soon as it is asked for, so the status calls below
    // answer "Ready" without a frame in between.
    ads.set_load_frames(0);
    ads.set_show_frames(1);
    long frame = tg->frame_count();
    ads.init("banner-unit", "app-7");
    ads.load_interstitial();
    ads.interstitial_status();
    ads.show_interstitial();
    // Lets the one-frame interstitial finish; while it played, the rewarded show further down
    // would be refused.
    run(1);
    ads.load_rewarded("reward-unit");
    ads.rewarded_status();
    ads.show_rewarded();
    // Ends the video, which records its two callbacks ahead of the fallback calls that follow.
    run(1);
    ads.fallback_init("fb-app", "zone-1");
    ads.fallback_show("zone-1");

    // A status query is recorded together with the answer it gave, and a callback appears at the
    // point where the video ended.
    EXPECT_EQ(advert_calls(), (std::vector<std::vector<std::string>>{
                                  {"init", "banner-unit", "app-7"},
                                  {"load_interstitial"},
                                  {"interstitial_status", "Ready"},
                                  {"show_interstitial"},
                                  {"load_rewarded", "reward-unit"},
                                  {"rewarded_status", "Ready"},
                                  {"show_rewarded"},
                                  {"callback", "rewardedvideo_watched"},
                                  {"callback", "rewardedvideo_adclosed"},
                                  {"fallback_init", "fb-app", "zone-1"},
                                  {"fallback_show", "zone-1"},
                              }));
    // These look at the calls of every service, so the advert calls must also be the first and
    // last of the whole record.
    EXPECT_EQ(tg->service_calls().front().frame, frame);
    // Two single-frame runs lie between the first call and the last, hence frame + 2.
    EXPECT_EQ(tg->service_calls().back().frame, frame + 2);
}

}  // namespace
