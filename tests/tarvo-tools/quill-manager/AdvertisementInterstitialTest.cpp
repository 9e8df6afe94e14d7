#include "AdvertisementFixture.h"
#include "engine/content/SceneLoader.h"
#include "engine/input/Screen.h"

namespace AdvertisementTests {
namespace {

TEST_F(AdvertisementTest, PacedInterstitialWaitsStrictlyLongerThanTheGapAfterTheLastAd) {
    sdk.interstitialAvailable = true;
    Start();
    int released = 0;
    const auto count = [&released] { ++released; };

    ads->ShowInterstitial(false, "Shop", count);
    EXPECT_EQ(released, 1) << "refused right after Initialize, the caller is released at once";
    EXPECT_TRUE(sdk.interstitials.empty());

    now += 31;
    ads->ShowInterstitial("Shop", count);
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(released, 1) << "held until the ad ends";
    now += 10;
    const std::int64_t endedAt = now;
    sdk.FinishInterstitial();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(ads->lastAdsAt, endedAt);

    now = endedAt + 30;
    ads->ShowInterstitial(count);
    EXPECT_EQ(sdk.interstitials.size(), 0u) << "exactly the gap is not enough";
    EXPECT_EQ(released, 3);
    now = endedAt + 31;
    ads->ShowInterstitial(count);
    EXPECT_EQ(sdk.interstitials.size(), 1u);
}

TEST_F(AdvertisementTest, ForceSkipsTheGapButNotAvailability) {
    Start();
    int released = 0;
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

    Cover()->ButtonClose();
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(CoverUp());

    // The player starts another ad before the first one returns.
    now += 100;
    ads->ShowInterstitial(true, "Second", [] {});
    ASSERT_TRUE(CoverUp());

    now += 5;
    sdk.FinishInterstitial();
    EXPECT_EQ(released, 1) << "the late end does not call the caller again";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(ads->lastAdsAt, now);
    EXPECT_TRUE(CoverUp()) << "the first ad's end leaves the second ad's cover alone";
    sdk.FinishInterstitial();
    EXPECT_FALSE(CoverUp());
}

TEST_F(AdvertisementTest, AnAdRefusedWithinTheRequestLeavesNoCoverBehind) {
    sdk.interstitialAvailable = true;
    sdk.refuseAtOnce = true;
    Start();
    std::vector<std::string> order;
    ads->OnInterstitialShow.AddListener([&order] { order.push_back("show"); });
    ads->OnInterstitialHide.AddListener([&order] { order.push_back("hide"); });
    int released = 0;
    ads->ShowInterstitial(true, "Level", [&released] { ++released; });
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(order, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(AdvertisementTest, DebugNoAdsSkipsInterstitialsAndGrantsRewardedVideos) {
    sdk.interstitialAvailable = true;
    sdk.rewardedAvailable = true;
    Start();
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
    now += 40;
    sdk.FinishRewarded(true);
    EXPECT_EQ(rewards, std::vector<bool>{false}) << "the late reward does not reach the caller";
    EXPECT_EQ(ads->lastAdsAt, now);

    rewards.clear();
    ads->ShowRewardedVideo(record);
    sdk.FinishRewarded(true);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_FALSE(CoverUp());
}

TEST_F(AdvertisementTest, AutomaticInterstitialAfterIdleTimeRestartsOnTouchFocusAndAfterTheAd) {
    sdk.interstitialAvailable = true;
    Start();
    now += 31;  // the wall-clock gap since Initialize has passed
    ads->SetAutoAds(true, "Auto");
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    const float idleStart = BriskTime::Current();

    sim.RunSeconds(20.0);
    sim.TouchDown({500, 500});
    sim.RunFrames(1);
    sim.TouchUp({500, 500});
    const float touchedAt = BriskTime::Current();
    EXPECT_GT(touchedAt, idleStart + 19.0f);
    sim.RunSeconds(25.0);
    EXPECT_TRUE(sdk.interstitials.empty()) << "the touch restarted the idle wait";

    engine::Application::RaiseFocus(false);
    engine::Application::RaiseFocus(true);
    const float focusedAt = BriskTime::Current();
    ASSERT_TRUE(sim.RunUntil([this] { return !sdk.interstitials.empty(); }, 3000));
    EXPECT_GT(BriskTime::Current(), focusedAt + 30.0f);
    EXPECT_LT(BriskTime::Current(), focusedAt + 30.1f);
    EXPECT_TRUE(ads->autoAdsDisplayed);
    sim.RunFrames(10);
    EXPECT_EQ(sdk.interstitials.size(), 1u) << "one at a time";

    sdk.FinishInterstitial();
    const float endedAt = BriskTime::Current();
    EXPECT_FALSE(ads->autoAdsDisplayed);
    now += 100;  // the wall clock is no obstacle now: only the idle wait holds the next one
    ASSERT_TRUE(sim.RunUntil([this] { return !sdk.interstitials.empty(); }, 3000));
    EXPECT_GT(BriskTime::Current(), endedAt + 30.0f);
    EXPECT_LT(BriskTime::Current(), endedAt + 30.1f);
    EXPECT_EQ(DesignEvents().back(), "AdsEstimation:Interstitial:Placement:Auto:Show");

    ads->SetAutoAds(false);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
}

TEST_F(AdvertisementTest, AutomaticInterstitialWaitsForTheWallClockGapToo) {
    sdk.interstitialAvailable = true;
    Start();
    ads->SetAutoAds(true, "Auto");
    sim.RunSeconds(40.0);  // idle long enough, but the wall clock has not moved
    EXPECT_TRUE(sdk.interstitials.empty());
    now += 31;
    sim.RunFrames(1);
    EXPECT_EQ(sdk.interstitials.size(), 1u);
}

TEST_F(AdvertisementTest, ContentStartsItOnTheFirstFrameAndItFindsTheInactiveCover) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Wiring");
    ASSERT_EQ(engine::LoadSceneFromText(*scene, R"([{"name": "Starter", "components": [{"type": "engine::LifecycleEvents",
        "onStart": [{"target": {"instance": "TarvoTools::QuillManager::Advertisement"}, "call": "Initialize"}]}]}])",
                                        "test.scene.json"),
              std::vector<std::string>{});
    sdk.interstitialAvailable = true;
    EXPECT_EQ(Cover(), nullptr);
    sim.RunFrames(1);
    ASSERT_NE(Cover(), nullptr);
    EXPECT_EQ(ads->lastAdsAt, now);
    now += 20;
    ads->Initialize();
    EXPECT_EQ(ads->lastAdsAt, now - 20) << "a second call changes nothing";
}

}  // namespace
}  // namespace AdvertisementTests
