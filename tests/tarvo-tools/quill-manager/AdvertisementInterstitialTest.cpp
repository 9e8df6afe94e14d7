/*
 * Checks when an Advertisement lets an interstitial or rewarded video start, and that a caller is
 * released once however the ad ends. The fake layer keeps requested ads pending, and a Finish call
 * ends the oldest, which lets tests overlap two ads. Two clocks matter: the gap between ads runs
 * on the wall clock, moved by frames and by Wait(), while the idle wait of automatic ads runs on
 * BriskTime, which follows the time scale. Initialize() starts the gap, so a test that needs a
 * paced ad must first let more than 30 s pass.
 */
#include "AdvertisementFixture.h"

#include <algorithm>

#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"

namespace AdvertisementTests {
namespace {

TEST_F(AdvertisementTest, PacedInterstitialWaitsStrictlyLongerThanTheGapAfterTheLastAd) {
    sdk.interstitialAvailable = true;
    Start();
    int released = 0;
    const auto count = [&released] { ++released; };

    // Initialize() set lastAdsAt, so the gap counts from there even though no ad has run yet.
    ads->ShowInterstitial(false, "Shop", count);
    EXPECT_EQ(released, 1) << "refused right after Initialize, the caller is released at once";
    EXPECT_TRUE(sdk.interstitials.empty());

    Wait(31);
    // The overload without the flag is paced as well: 31 s is more than the gap of 30 s.
    ads->ShowInterstitial("Shop", count);
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(released, 1) << "held until the ad ends";
    Wait(10);
    // The gap counts from the end of an ad, not from its start, which was 10 s earlier.
    const std::int64_t endedAt = Advertisement::AdsTime();
    sdk.FinishInterstitial();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(ads->lastAdsAt, endedAt);

    Wait(30);
    ads->ShowInterstitial(count);
    EXPECT_EQ(sdk.interstitials.size(), 0u) << "exactly the gap is not enough";
    EXPECT_EQ(released, 3);
    // One more second makes 31, the first whole second that is strictly more than 30.
    Wait(1);
    ads->ShowInterstitial(count);
    EXPECT_EQ(sdk.interstitials.size(), 1u);
}

TEST_F(AdvertisementTest, ForceSkipsTheGapButNotAvailability) {
    Start();
    int released = 0;
    // Forcing cannot conjure up an ad: with none available the caller is released at once, so its
    // flow never hangs.
    ads->ShowInterstitial(true, "Level", [&released] { ++released; });
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(sdk.interstitials.empty()) << "nothing to show";

    sdk.interstitialAvailable = true;
    bool shown = false;
    ads->OnInterstitialShow.AddListener([&shown] { shown = true; });
    ads->ShowInterstitial(true, "Level", [&released] { ++released; });
    EXPECT_EQ(sdk.interstitials.size(), 1u) << "forced within the first seconds";
    EXPECT_TRUE(shown);
    EXPECT_TRUE(CoverUp());
}

TEST_F(AdvertisementTest, ClosingTheCoverReleasesTheCallerOnceAndTheLateEndStillCounts) {
    sdk.interstitialAvailable = true;
    Start();
    int released = 0;
    int hidden = 0;
    ads->OnInterstitialHide.AddListener([&hidden] { ++hidden; });
    ads->ShowInterstitial(true, "Menu", [&released] { ++released; });
    ASSERT_TRUE(CoverUp());

    // The button releases the caller and lowers the cover, but the ad itself is still pending in
    // the fake layer.
    Cover()->ButtonClose();
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(CoverUp());

    // The player starts another ad before the first one returns.
    Wait(100);
    ads->ShowInterstitial(true, "Second", [] {});
    ASSERT_TRUE(CoverUp());

    Wait(5);
    // Ends the first ad, the oldest one pending. Its caller was released long ago, but the hide
    // event is still raised and lastAdsAt still moves, so the next gap counts from here.
    sdk.FinishInterstitial();
    EXPECT_EQ(released, 1) << "the late end does not call the caller again";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(ads->lastAdsAt, Advertisement::AdsTime());
    EXPECT_TRUE(CoverUp()) << "the first ad's end leaves the second ad's cover alone";
    // Now the second ad ends, and since the cover is its own, the cover goes down.
    sdk.FinishInterstitial();
    EXPECT_FALSE(CoverUp());
}

// An ad without a caller's callback (a level's end asks for one from content) is kept in the
// component; one asked for while it is up carries its own. Each still ends with its own placement,
// and the cover belongs to the latest ad.
TEST_F(AdvertisementTest, AnAdWithoutACallbackEndsLikeAnyOtherEvenWithASecondOneUp) {
    sdk.interstitialAvailable = true;
    ads->debugEnableLog = true;
    Start();
    engine::LogCapture log;
    int hidden = 0;
    ads->OnInterstitialHide.AddListener([&hidden] { ++hidden; });
    ads->ShowInterstitial(true, "LevelEnd");
    ASSERT_TRUE(CoverUp());
    // Closing does not free what the component keeps for this ad, as the ad has not ended yet.
    Cover()->ButtonClose();
    EXPECT_FALSE(CoverUp());

    // Asked for while the first ad is still pending, so it must not overwrite that ad's placement.
    // The name is too long for the inline buffer of the common std::string implementations, so its
    // text has to stay alive on the heap until the ad ends.
    ads->ShowInterstitial(true, "AnotherPlacementLongerThanAShortString");
    ASSERT_TRUE(CoverUp());
    sdk.FinishInterstitial();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(CoverUp()) << "the closed first ad's end leaves the second ad's cover alone";
    sdk.FinishInterstitial();
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(CoverUp());

    // The kept one is free again: a third ad, ended while up, lowers its cover.
    ads->ShowInterstitial(true, "Third");
    ASSERT_TRUE(CoverUp());
    sdk.FinishInterstitial();
    EXPECT_FALSE(CoverUp());
    // The two Show pairs come before the first Completed pair, which shows the overlap. Each
    // Completed names the placement of the ad that ended, not of the latest one.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{
                                  "AdsEstimation:Interstitial:Show",
                                  "AdsEstimation:Interstitial:Placement:LevelEnd:Show",
                                  "AdsEstimation:Interstitial:Show",
                                  "AdsEstimation:Interstitial:Placement:AnotherPlacementLongerThanAShortString:Show",
                                  "AdsEstimation:Interstitial:Completed",
                                  "AdsEstimation:Interstitial:Placement:LevelEnd:Completed",
                                  "AdsEstimation:Interstitial:Completed",
                                  "AdsEstimation:Interstitial:Placement:AnotherPlacementLongerThanAShortString:Completed",
                                  "AdsEstimation:Interstitial:Show",
                                  "AdsEstimation:Interstitial:Placement:Third:Show",
                                  "AdsEstimation:Interstitial:Completed",
                                  "AdsEstimation:Interstitial:Placement:Third:Completed",
                              }));
    EXPECT_TRUE(log.Contains("[EasyQuillAdvertisement] [Interstitial] Completed -> PLACEMENT LevelEnd"));
}

TEST_F(AdvertisementTest, AnAdRefusedWithinTheRequestLeavesNoCoverBehind) {
    sdk.interstitialAvailable = true;
    sdk.refuseAtOnce = true;
    Start();
    std::vector<std::string> order;
    ads->OnInterstitialShow.AddListener([&order] { order.push_back("show"); });
    ads->OnInterstitialHide.AddListener([&order] { order.push_back("hide"); });
    int released = 0;
    // The answer arrives before the request returns. A cover raised after the request would then
    // stay up with no end left to lower it, and the show event would follow the hide event.
    ads->ShowInterstitial(true, "Level", [&released] { ++released; });
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(order, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(AdvertisementTest, DebugNoAdsSkipsInterstitialsAndGrantsRewardedVideos) {
    sdk.interstitialAvailable = true;
    sdk.rewardedAvailable = true;
    Start();
    // Set by hand after Start(), so it is read at the time of a request. Callers still get an
    // answer: the interstitial's is released and the rewarded video's receives true with no ad
    // shown.
    ads->debugNoAds = true;
    int released = 0;
    ads->ShowInterstitial(true, "Level", [&released] { ++released; });
    std::vector<bool> rewards;
    ads->ShowRewardedVideo("Chest", [&rewards](bool r) { rewards.push_back(r); });
    ads->ShowBanner();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_TRUE(sdk.interstitials.empty());
    EXPECT_TRUE(sdk.rewardedVideos.empty());
    EXPECT_EQ(sdk.bannerShows, 0);
    EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(AdvertisementTest, RewardedVideoClosedByThePlayerGivesFalseOnce) {
    Start();
    std::vector<bool> rewards;
    const auto record = [&rewards](bool r) { rewards.push_back(r); };
    ads->ShowRewardedVideo("Chest", record);
    EXPECT_EQ(rewards, std::vector<bool>{false}) << "none available";

    sdk.rewardedAvailable = true;
    rewards.clear();
    ads->ShowRewardedVideo("Chest", record);
    ASSERT_TRUE(CoverUp());
    Cover()->ButtonClose();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    // Moves the clock on, so that lastAdsAt can equal the current time only if the late end
    // updated it.
    Wait(40);
    sdk.FinishRewarded(true);
    EXPECT_EQ(rewards, std::vector<bool>{false}) << "the late reward does not reach the caller";
    EXPECT_EQ(ads->lastAdsAt, Advertisement::AdsTime());

    rewards.clear();
    // Asked for in the same second as the last ad ended, so the gap does not hold back rewarded
    // videos. This overload takes no placement.
    ads->ShowRewardedVideo(record);
    sdk.FinishRewarded(true);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_FALSE(CoverUp());
}

TEST_F(AdvertisementTest, AutomaticInterstitialAfterIdleTimeRestartsOnTouchFocusAndAfterTheAd) {
    sdk.interstitialAvailable = true;
    Start();
    // Leaves the idle wait as the only thing that can delay the first automatic ad.
    Wait(31);  // the wall-clock gap since Initialize has passed
    ads->SetAutoAds(true, "Auto");
    // The fixture sets autoAdsForceNoSleep, so switching automatic ads on also keeps the screen
    // awake.
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    const float idleStart = BriskTime::Current();

    sim.RunSeconds(20.0);
    sim.TouchDown({500, 500});
    sim.RunFrames(1);
    sim.TouchUp({500, 500});
    const float touchedAt = BriskTime::Current();
    EXPECT_GT(touchedAt, idleStart + 19.0f);
    // 45 s have passed since automatic ads were switched on but only 25 s since the touch, so an
    // ad here would mean the touch was ignored.
    sim.RunSeconds(25.0);
    EXPECT_TRUE(sdk.interstitials.empty()) << "the touch restarted the idle wait";

    // Without a restart on focus, the ad would come about 5 s from now, 30 s after the touch.
    engine::Application::RaiseFocus(false);
    engine::Application::RaiseFocus(true);
    const float focusedAt = BriskTime::Current();
    // The limit of 3000 frames is 60 s, twice the idle wait. The upper bound below leaves five
    // frames of slack.
    ASSERT_TRUE(sim.RunUntil([this] { return !sdk.interstitials.empty(); }, 3000));
    EXPECT_GT(BriskTime::Current(), focusedAt + 30.0f);
    EXPECT_LT(BriskTime::Current(), focusedAt + 30.1f);
    EXPECT_TRUE(ads->autoAdsDisplayed);
    sim.RunFrames(10);
    EXPECT_EQ(sdk.interstitials.size(), 1u) << "one at a time";

    sdk.FinishInterstitial();
    const float endedAt = BriskTime::Current();
    EXPECT_FALSE(ads->autoAdsDisplayed);
    Wait(100);  // the wall clock is no obstacle now: only the idle wait holds the next one
    // The idle wait begins again when the ad ends, so the 30 s count from endedAt and not from the
    // time the ad was shown.
    ASSERT_TRUE(sim.RunUntil([this] { return !sdk.interstitials.empty(); }, 3000));
    EXPECT_GT(BriskTime::Current(), endedAt + 30.0f);
    EXPECT_LT(BriskTime::Current(), endedAt + 30.1f);
    EXPECT_EQ(DesignEvents().back(), "AdsEstimation:Interstitial:Placement:Auto:Show");

    // Switching off hands the screen's sleep back to the system setting.
    ads->SetAutoAds(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
}

TEST_F(AdvertisementTest, AutomaticInterstitialWaitsForTheWallClockGapToo) {
    sdk.interstitialAvailable = true;
    Start();
    ads->SetAutoAds(true, "Auto");
    // The game runs four times faster than the device's clock: idle long enough on the game clock
    // after 40 s of it, while only 10 s of device time have passed.
    engine::Time::SetTimeScale(4.0f);
    sim.RunSeconds(40.0);
    EXPECT_TRUE(sdk.interstitials.empty());
    const std::int64_t initializedAt = ads->lastAdsAt;
    // About 21 s of device time remain, and 2000 frames give 40 s.
    ASSERT_TRUE(sim.RunUntil([this] { return !sdk.interstitials.empty(); }, 2000));
    // AdsTime() counts whole seconds and the gap must be exceeded, so 31 is the earliest possible
    // value.
    EXPECT_EQ(Advertisement::AdsTime(), initializedAt + 31) << "the first device second past the gap";
}

TEST_F(AdvertisementTest, TheGapBetweenAdsElapsesWithTheFramesEvenWhileTheGameIsPaused) {
    sdk.interstitialAvailable = true;
    Start();
    engine::Time::SetTimeScale(0.0f);
    const float pausedAt = BriskTime::Current();
    int released = 0;
    // With the frame run by Start() this makes 30.02 s, which still reads as a gap of 30 in whole
    // seconds. The 50 frames further down bring it to 31.
    sim.RunFrames(30 * 50);  // 30 s of frames of 0.02 s
    ads->ShowInterstitial("Pause", [&released] { ++released; });
    EXPECT_TRUE(sdk.interstitials.empty()) << "not yet more than the gap";
    EXPECT_EQ(released, 1);
    sim.RunFrames(50);
    ads->ShowInterstitial("Pause", [&released] { ++released; });
    EXPECT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(BriskTime::Current(), pausedAt) << "game time stood still meanwhile";
}

TEST_F(AdvertisementTest, ContentStartsItOnTheFirstFrameAndItFindsTheInactiveCover) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Wiring");
    // Start() is not called in this test: the content's onStart entry finds the component by its
    // type name and calls Initialize() in the first frame.
    ASSERT_EQ(engine::LoadSceneFromText(*scene, R"([{"name": "Starter", "components": [{"type": "engine::LifecycleEvents",
        "onStart": [{"target": {"instance": "TarvoTools::QuillManager::Advertisement"}, "call": "Initialize"}]}]}])",
                                        "test.scene.json"),
              std::vector<std::string>{});
    sdk.interstitialAvailable = true;
    EXPECT_EQ(Cover(), nullptr);
    sim.RunFrames(1);
    // The cover's object is inactive, so the search made by Initialize() has to include inactive
    // children.
    ASSERT_NE(Cover(), nullptr);
    EXPECT_EQ(ads->lastAdsAt, Advertisement::AdsTime());
    Wait(20);
    // Had this call initialised again, lastAdsAt would equal the current time and the gap would
    // start over.
    ads->Initialize();
    EXPECT_EQ(ads->lastAdsAt, Advertisement::AdsTime() - 20) << "a second call changes nothing";
}

/// A designer's button, in content only: its click asks for the "LevelEnd" interstitial, which the
/// pacing then shows once the gap since the start has passed.
TEST_F(AdvertisementTest, AButtonWiredInContentShowsAPacedInterstitial) {
    sdk.interstitialAvailable = true;
    Start();
    engine::Scene* scene = engine::SceneManager::CreateScene("Wiring");
    ASSERT_EQ(engine::LoadSceneFromText(*scene, R"([{"id": "next", "rectTransform": {}, "components": [
        {"type": "engine::Button", "onClick": [{"target": {"instance": "TarvoTools::QuillManager::Advertisement"},
          "call": "ShowInterstitial", "args": ["LevelEnd"]}]}]}])",
                                        "button.scene.json"),
              std::vector<std::string>{});
    // The content gives the object an id but no name, and Find() gets it by that id.
    auto* button = engine::SceneObject::Find("next")->GetComponent<engine::Button>();

    // The click passes one text argument and no callback, so it reaches the paced form of
    // ShowInterstitial() and is refused without any answer.
    button->OnPointerClick({});
    sim.RunFrames(1);
    EXPECT_TRUE(sdk.interstitials.empty()) << "within the gap since the start";
    Wait(31);
    button->OnPointerClick({});
    sim.RunFrames(1);
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    sdk.FinishInterstitial();
    const std::vector<std::string> events = DesignEvents();
    // Looks for the two events anywhere in the list, so the general events sent beside them do not
    // matter.
    EXPECT_NE(std::find(events.begin(), events.end(), "AdsEstimation:Interstitial:Placement:LevelEnd:Show"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "AdsEstimation:Interstitial:Placement:LevelEnd:Completed"),
              events.end());
}

}  // namespace
}  // namespace AdvertisementTests
