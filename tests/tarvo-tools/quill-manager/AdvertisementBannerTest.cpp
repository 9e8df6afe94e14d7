/*
 * Checks an Advertisement's banner, its availability events, its design events and its touch
 * subscription against the fixture's fake advertising layer. A test sets fields, calls Start() to
 * initialise and run one frame, then moves simulated time and compares the fake's counters, the
 * listeners' calls and the recorded events. Banner and availability changes reach listeners
 * through a later frame, so frames must run between an action and its check. Fields that steer the
 * start, such as showBannerAtStart, have to be set before Start().
 */
#include "AdvertisementFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tarvo-tools/menus/utils/SafeArea.h"

namespace AdvertisementTests {
namespace {

using TarvoTools::Menus::Utils::SafeArea;

TEST_F(AdvertisementTest, BannerIsPublishedOnTheNextFrameWithItsHeight) {
    Start();
    int displayed = 0;
    int notDisplayed = 0;
    ads->OnBannerDisplayed.AddListener([&displayed] { ++displayed; });
    ads->OnBannerNotDisplayed.AddListener([&notDisplayed] { ++notDisplayed; });

    // The fake calls back within this request, yet the banner counts as displayed only after the
    // next frame.
    ads->ShowBanner();
    EXPECT_EQ(sdk.bannerShows, 1);
    EXPECT_FALSE(ads->IsBannerDisplayed());
    ads->HideBanner();
    EXPECT_EQ(sdk.bannerHides, 0) << "not published yet: hiding does nothing";

    sim.RunFrames(1);
    EXPECT_TRUE(ads->IsBannerDisplayed());
    EXPECT_EQ(displayed, 1);
    // 168 is the height the fake reports; it reaches the safe area in the same frame as the
    // displayed event.
    EXPECT_FLOAT_EQ(SafeArea::AdsHeight(), 168.0f);

    ads->ShowBanner(false);
    EXPECT_EQ(sdk.bannerShows, 1) << "already displayed";
    // The flag skips the already-displayed check, so the advertising layer is asked again.
    ads->ShowBanner(true);
    EXPECT_EQ(sdk.bannerShows, 2) << "forced re-request";

    ads->HideBanner();
    EXPECT_EQ(sdk.bannerHides, 1);
    // Hiding reaches the advertising layer at once, but the state, the event and the safe area
    // follow a frame later, as they do for showing.
    sim.RunFrames(1);
    EXPECT_FALSE(ads->IsBannerDisplayed());
    EXPECT_EQ(notDisplayed, 1);
    EXPECT_FLOAT_EQ(SafeArea::AdsHeight(), 0.0f);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"AdsEstimation:Banner:Show", "AdsEstimation:Banner:Hide"}))
        << "the forced re-request sends no event";
}

TEST_F(AdvertisementTest, BannerStartsAfterItsDelayWhateverTheTimeScaleAndRetriesUpToItsMax) {
    ads->showBannerAtStart = true;
    ads->showBannerRetryMax = 2;
    // Set before Start(), so game time stands still for the whole start delay.
    engine::Time::SetTimeScale(0.0f);
    Start();
    // Start() has already run one frame, so this reaches 4.92 s and the ten frames after it 5.12
    // s; the delay ends between the two.
    sim.RunFrames(245);  // 4.9 s of real time
    EXPECT_EQ(sdk.bannerShows, 0);
    sim.RunFrames(10);
    EXPECT_EQ(sdk.bannerShows, 1) << "the start delay runs on real time";

    engine::Time::SetTimeScale(1.0f);
    // Re-requests come 15 s apart, even though the fake reports success to each request.
    sim.RunSeconds(15.1);
    EXPECT_EQ(sdk.bannerShows, 2);
    // Two more re-requests fit in here, making one first request and three repeats. The max of 2
    // is checked after asking, so the third repeat is still sent.
    sim.RunSeconds(30.0);
    EXPECT_EQ(sdk.bannerShows, 4) << "the third re-request exceeds the max and ends the loop";
    // Long enough for several more repeats at the same pace, had the loop gone on.
    sim.RunSeconds(60.0);
    EXPECT_EQ(sdk.bannerShows, 4);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"AdsEstimation:Banner:Show"});
}

TEST_F(AdvertisementTest, AvailabilityChangesAreRaisedOnceAndLoggedOnlyInDebug) {
    ads->debugEnableLog = true;
    Start();
    std::vector<std::string> raised;
    ads->OnInterstitialAvailable.AddListener([&raised] { raised.push_back("inter on"); });
    ads->OnInterstitialNotAvailable.AddListener([&raised] { raised.push_back("inter off"); });
    ads->OnRewardedVideoAvailable.AddListener([&raised] { raised.push_back("rewarded on"); });
    ads->OnRewardedVideoNotAvailable.AddListener([&raised] { raised.push_back("rewarded off"); });
    engine::LogCapture log;

    sdk.interstitialAvailable = true;
    sdk.rewardedAvailable = true;
    // Availability is polled by the frames. Three frames with the same answer raise one event per
    // ad kind, the interstitial's before the rewarded video's.
    sim.RunFrames(3);
    sdk.interstitialAvailable = false;
    sim.RunFrames(2);
    EXPECT_EQ(raised, (std::vector<std::string>{"inter on", "rewarded on", "inter off"}));
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_TRUE(log.Contains("[EasyQuillAdvertisement] [Interstitial] Available"));
    EXPECT_TRUE(log.Contains("[EasyQuillAdvertisement] [Interstitial] Not Available"));
    EXPECT_TRUE(log.Contains("[EasyQuillAdvertisement] [Rewarded] Available"));

    // Only the log depends on this flag; the event for the next change is still raised.
    ads->debugEnableLog = false;
    log.Clear();
    sdk.rewardedAvailable = false;
    sim.RunFrames(1);
    EXPECT_EQ(raised.back(), "rewarded off");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[EasyQuillAdvertisement]"), 0u);
}

TEST_F(AdvertisementTest, DesignEventsFollowEveryAdDecisionInOrder) {
    sdk.interstitialAvailable = true;
    sdk.rewardedAvailable = true;
    ads->debugEnableLog = true;
    Start();
    engine::LogCapture log;
    ads->ShowInterstitial(true, "Win", [] {});
    // An interstitial that ends with false is still recorded as Completed. Only a rewarded video
    // tells the two results apart, with Completed or Cancelled.
    sdk.FinishInterstitial(false);
    ads->ProposeRewardedVideo("Chest");
    ads->ShowRewardedVideo("Chest", [](bool) {});
    sdk.FinishRewarded(true);
    // Shown without a proposal first, so no Propose event appears for "Skip".
    ads->ShowRewardedVideo("Skip", [](bool) {});
    sdk.FinishRewarded(false);
    // A decision sends two events, the general one first and then the one with its placement.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{
                                  "AdsEstimation:Interstitial:Show",
                                  "AdsEstimation:Interstitial:Placement:Win:Show",
                                  "AdsEstimation:Interstitial:Completed",
                                  "AdsEstimation:Interstitial:Placement:Win:Completed",
                                  "AdsEstimation:Rewarded:Propose",
                                  "AdsEstimation:Rewarded:Placement:Chest:Propose",
                                  "AdsEstimation:Rewarded:Show",
                                  "AdsEstimation:Rewarded:Placement:Chest:Show",
                                  "AdsEstimation:Rewarded:Completed",
                                  "AdsEstimation:Rewarded:Placement:Chest:Completed",
                                  "AdsEstimation:Rewarded:Show",
                                  "AdsEstimation:Rewarded:Placement:Skip:Show",
                                  "AdsEstimation:Rewarded:Cancelled",
                                  "AdsEstimation:Rewarded:Placement:Skip:Cancelled",
                              }));
    // The log has one line per decision, where the analytics get two events.
    for (const char* line : {"[Interstitial] Show -> PLACEMENT Win", "[Interstitial] Completed -> PLACEMENT Win",
                             "[Rewarded] Propose -> PLACEMENT Chest", "[Rewarded] Show -> PLACEMENT Chest",
                             "[Rewarded] Completed -> PLACEMENT Chest", "[Rewarded] Cancelled -> PLACEMENT Skip"})
        EXPECT_TRUE(log.Contains(std::string("[EasyQuillAdvertisement] ") + line)) << line;

    engine::services::LocalGameAnalytics::Shared().Clear();
    // Switches off the events but not the ads: FinishRewarded() below would fail if no video were
    // pending.
    ads->sendEvent = false;
    ads->ProposeRewardedVideo("Chest");
    ads->ShowRewardedVideo("Chest", [](bool) {});
    sdk.FinishRewarded(true);
    EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(AdvertisementTest, TouchSubscriptionEndsWithTheComponent) {
    Start();
    auto& touchDown = TarvoTools::TouchInput::TouchInputHandler::TOUCH_MANAGER().OnTouchDown;
    // Other objects may listen too, so the test compares with this count and not with zero.
    const std::size_t subscribed = touchDown.Count();
    // Destroys within the call, so the unsubscription shows without a frame. The fixture's pointer
    // dangles from here on and must not be used.
    engine::Object::DestroyImmediate(ads);
    EXPECT_EQ(touchDown.Count(), subscribed - 1);
    EXPECT_EQ(Advertisement::Instance(), nullptr);
}

}  // namespace
}  // namespace AdvertisementTests
