/*
 * Checks how ads are requested, shown and reported back to the caller. Some tests drive the
 * advertisement manager directly with fake adapters, whose completions run either within the call
 * or when the test fires them. The others boot the whole SDK and go through its shared advertising
 * service, with settings written before the boot where the debug adapter is wanted. Results are
 * mostly kept in optionals, so that an ad that has not reported yet differs from one that reported
 * false. Time passes only when a test runs frames or seconds on the simulation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "sdk/DebugAdvertisement.h"
#include "sdk/DebugInterstitial.h"

namespace SdkTests {
namespace {

using ::testing::ElementsAre;

/// An adapter whose ads end at once, shown.
class InstantAdapter : public engine::services::AdvertisementBase {
public:
    std::string_view ConfigurationType() const override { return {}; }
    const engine::Object* Configuration() const override { return nullptr; }
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    bool IsInterstitialAvailable() override { return true; }
    // The completion runs inside this call, so the ad has already ended when the manager's show
    // call returns.
    void ShowInterstitial(std::function<void(bool)> onShown) override {
        ++shows;
        onShown(true);
    }
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) override { onRewardedFinished(true); }
    void ShowBanner(std::function<void(bool)> onShown) override { onShown(true); }
    void HideBanner(std::function<void()> onHidden) override { onHidden(); }
    void ShowTestSuite() override {}
    void RefreshUserConsent(std::function<void(bool)> result) override { result(true); }

    // Interstitials that reached this adapter. Rewarded videos are not counted.
    int shows = 0;
};

// One pair of ads: which kind comes first, how long the test then waits, and whether the
// interstitial that follows may show.
struct GapCase {
    const char* what;
    bool rewardedFirst;
    // Seconds of device time between the end of the first ad and the second request.
    std::int64_t gap;
    bool secondShown;
};

// The limit is inclusive: 29 s after an ad is refused and 30 s is allowed. A rewarded video starts
// the same wait as an interstitial. Each case builds its own manager, so no wait carries over from
// the case before.
TEST_F(SdkTest, AnInterstitialWaitsInterstitialDelaySecondsOfDeviceTimeAfterTheLastAdEnded) {
    // The game is paused all along: the gap is device time, which the frames move (by 0.5 s each).
    engine::Time::SetTimeScale(0.0f);
    const std::vector<GapCase> cases = {
        {"10 s after an interstitial", false, 10, false},
        {"29 s after an interstitial", false, 29, false},
        {"30 s after an interstitial", false, 30, true},
        {"10 s after a rewarded video", true, 10, false},
        {"40 s after a rewarded video", true, 40, true},
    };
    for (const GapCase& c : cases) {
        auto adapter = std::make_unique<InstantAdapter>();
        // Taken before the adapter is handed over. Moving a unique_ptr leaves the object where it
        // is, so the reference still reaches the adapter inside the manager.
        InstantAdapter& network = *adapter;
        QuillSDK::Internal::AdvertisementManager manager(std::move(adapter));
        std::optional<bool> first;
        if (c.rewardedFirst)
            manager.ShowRewardedVideo([&](bool rewarded) { first = rewarded; });
        else
            manager.ShowInterstitial([&](bool shown) { first = shown; });
        EXPECT_EQ(first, std::optional<bool>(true)) << c.what;
        // Two frames of 0.5 s make one second, so a gap of 29 takes 58 frames. 0.5 has an exact
        // binary form, so the steps add no rounding error near the 30 s limit.
        for (std::int64_t frame = 0; frame < 2 * c.gap; ++frame) simulation().loop().RunFrame(0.5);
        std::optional<bool> second;
        manager.ShowInterstitial([&](bool shown) { second = shown; });
        // A refused request still runs its completion at once, with false, so the caller is never
        // left waiting.
        EXPECT_EQ(second, std::optional<bool>(c.secondShown)) << c.what;
        // Shows that a refused request does not reach the adapter: 10 s after an interstitial the
        // count is 1 + 0, and 40 s after a rewarded video it is 0 + 1.
        EXPECT_EQ(network.shows, (c.rewardedFirst ? 0 : 1) + (c.secondShown ? 1 : 0)) << c.what;
    }
}

/// An adapter whose interstitials end when the test says, through completions kept outside it (as a
/// screen that outlives the adapter keeps them).
class DeferredAdapter final : public InstantAdapter {
public:
    explicit DeferredAdapter(std::vector<std::function<void(bool)>>& pending) : pending_(pending) {}
    // Only stores the completion, so the ad stays up until the test calls it. `shows` is not
    // counted here.
    void ShowInterstitial(std::function<void(bool)> onShown) override { pending_.push_back(std::move(onShown)); }

private:
    // Not owned: the vector must outlive the adapter, and it keeps the completions after the
    // adapter is destroyed.
    std::vector<std::function<void(bool)>>& pending_;
};

// The second request reaches the adapter while the first ad is still up. The two are then ended in
// reverse order and with different results, so a completion tied to the latest request rather than
// its own would be caught.
TEST_F(SdkTest, InterstitialsUpTogetherEachReportTheirOwnEndEvenAfterTheManagerIsGone) {
    std::vector<std::function<void(bool)>> pending;
    std::optional<bool> first, second, late;
    {
        QuillSDK::Internal::AdvertisementManager manager(std::make_unique<DeferredAdapter>(pending));
        manager.ShowInterstitial([&](bool shown) { first = shown; });
        manager.ShowInterstitial([&](bool shown) { second = shown; });
        ASSERT_EQ(pending.size(), 2u);
        pending[1](true);
        EXPECT_EQ(second, std::optional<bool>(true));
        EXPECT_FALSE(first.has_value());
        pending[0](false);
        EXPECT_EQ(first, std::optional<bool>(false));
        EXPECT_TRUE(manager.LastInterstitialShowed().has_value());
        // Emptied so that index 0 below is the completion of the next manager's ad.
        pending.clear();
    }
    {
        QuillSDK::Internal::AdvertisementManager manager(std::make_unique<DeferredAdapter>(pending));
        manager.ShowInterstitial([&](bool shown) { late = shown; });
    }
    // The manager and its adapter were destroyed at the end of the block above. The stored
    // completion must therefore carry all it needs to reach the caller without touching either.
    ASSERT_EQ(pending.size(), 1u);
    pending[0](true);
    EXPECT_EQ(late, std::optional<bool>(true)) << "the ad ended after its manager went";
}

// No settings are written before the boot, which leaves the service without an adapter. Callers
// still get an answer within the call: false for both kinds of ad, and a plain call for the
// banner, whose completion carries no result.
TEST_F(SdkTest, WithoutAnAdapterNothingIsAvailableAndEveryCompletionRunsAtOnce) {
    Boot();
    engine::LogCapture log;
    engine::services::Advertising& ads = engine::services::Advertising::Current();
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    std::optional<bool> interstitial, rewarded;
    bool bannerDone = false;
    ads.ShowInterstitial([&](bool shown) { interstitial = shown; });
    ads.ShowRewardedVideo([&](bool earned) { rewarded = earned; });
    ads.ShowBanner([&] { bannerDone = true; });
    EXPECT_EQ(interstitial, std::optional<bool>(false));
    EXPECT_EQ(rewarded, std::optional<bool>(false));
    EXPECT_TRUE(bannerDone);
    EXPECT_TRUE(log.Contains("Advertisement configuration no present"));
    EXPECT_FALSE(QuillSDK::TarvoSDK::Advertisement()->BannerDisplayed());
    EXPECT_EQ(ads.BannerHeight(), 168);
    EXPECT_TRUE(analytics().Events().size() == 2u) << "only the launch events: no ad was shown";
}

TEST_F(SdkTest, TheBannerWaitsForTheAdapterThenRaisesItsPaintedStripAndReportsIt) {
    WriteSettings("Debug");
    Boot();
    // Drops what the launch recorded, so the counts of one below cover the banner alone.
    analytics().Clear();
    attribution().Reset();
    attribution().StartTracking();
    QuillSDK::AdvertisementManager& ads = *QuillSDK::TarvoSDK::Advertisement();
    engine::SceneObject* strip = ads.BannerBackground();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeSelf()) << "hidden until a banner shows";
    // The cast gives null if the strip's transform is not a RectTransform, and the assertion below
    // then stops the test before it is used.
    auto* stripRect = dynamic_cast<engine::RectTransform*>(&ads.BannerBackroundImage()->sceneObject().transform());
    ASSERT_NE(stripRect, nullptr);
    EXPECT_FLOAT_EQ(stripRect->sizeDelta().y, 168.0f);

    bool done = false;
    ads.ShowBanner(engine::Color(1.0f, 0.0f, 0.0f, 1.0f), [&] { done = true; });
    // No frame has run since the request, so the debug adapter finishes the banner within the
    // call.
    EXPECT_TRUE(done);
    EXPECT_TRUE(ads.BannerDisplayed());
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(ads.BannerBackroundImage()->color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(analytics().Events().size(), 1u);
    EXPECT_EQ(analytics().Events()[0].adType, "banner");
    ASSERT_EQ(attribution().Events().size(), 1u);
    EXPECT_EQ(attribution().Events()[0].ToJsonLine(),
              R"({"event":"af_ads_banner_watched","params":{"af_ad_unit_identifier":"","af_country_code":"","af_network_name":"","af_placement":"BANNER"}})");

    ads.HideBanner();
    EXPECT_FALSE(ads.BannerDisplayed());
    EXPECT_FALSE(strip->activeSelf());
}

TEST_F(SdkTest, TheDebugScreenCanBeClosedOnlyOnceItsButtonHasFilledForThreeSeconds) {
    WriteSettings("Debug");
    Boot();
    std::optional<bool> shown;
    engine::services::Advertising::Current().ShowInterstitial([&](bool result) { shown = result; });
    auto* screen = engine::FindObjectOfType<QuillSDK::DebugInterstitial>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->canvas->sortingOrder, 300) << "above the menus and the ads' loading cover";
    EXPECT_EQ(screen->text->text, "This is an interstitial debug UI for Editor Preview Purpose\n Hide Timer : 3s");
    engine::Button* close = screen->closeButton.Get();

    // The fill is now about 2.9 / 3 = 0.97, which is why it is expected between 0.9 and 1.
    simulation().RunSeconds(2.9);
    EXPECT_FALSE(close->IsInteractable());
    EXPECT_LT(screen->closeFill->fillAmount(), 1.0f);
    EXPECT_GT(screen->closeFill->fillAmount(), 0.9f);
    // Calls the screen directly, past its disabled button, to show that the screen itself refuses
    // an early close.
    screen->Close();
    EXPECT_FALSE(shown.has_value()) << "not closable before the fill is full";

    // This brings the total to 3.1 s, and the fill stops at exactly 1 instead of running past it.
    simulation().RunSeconds(0.2);
    EXPECT_TRUE(close->IsInteractable());
    EXPECT_FLOAT_EQ(screen->closeFill->fillAmount(), 1.0f);
    close->onClick.Invoke();
    EXPECT_EQ(shown, std::optional<bool>(true));
    simulation().RunFrames(1);
    // This search skips inactive objects. A closed screen is switched off and kept for the next
    // ad, so null does not mean that it was destroyed.
    EXPECT_EQ(engine::FindObjectOfType<QuillSDK::DebugInterstitial>(), nullptr);
    EXPECT_THAT(AttributionNames(), ::testing::Contains("af_ads_watched"));
}

TEST_F(SdkTest, TheNextAdReusesTheClosedDebugScreenAfreshAndAnAdOverAnAdHasAScreenOfItsOwn) {
    WriteSettings("Debug");
    Boot();
    // The first ad's screen is built at start-up, switched off, so that ad builds nothing in its frame.
    QuillSDK::DebugInterstitial* prepared = engine::FindObjectOfType<QuillSDK::DebugInterstitial>(true);
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(prepared->sceneObject().activeSelf());
    EXPECT_EQ(engine::FindObjectOfType<QuillSDK::DebugInterstitial>(), nullptr);
    // A counter rather than a flag, so that a second report of the same ad would show.
    int interstitials = 0;
    engine::services::Advertising::Current().ShowInterstitial([&](bool) { ++interstitials; });
    QuillSDK::DebugInterstitial* first = engine::FindObjectOfType<QuillSDK::DebugInterstitial>();
    ASSERT_EQ(first, prepared);
    simulation().RunSeconds(3.1);
    first->Close();
    ASSERT_EQ(interstitials, 1);

    std::optional<bool> rewarded;
    // Requested straight after the interstitial: the wait between ads holds back interstitials,
    // not rewarded videos.
    engine::services::Advertising::Current().ShowRewardedVideo([&](bool result) { rewarded = result; });
    EXPECT_EQ(engine::FindObjectOfType<QuillSDK::DebugInterstitial>(), first);
    EXPECT_TRUE(first->sceneObject().activeSelf());
    EXPECT_EQ(first->text->text, "This is a rewarded video debug UI for Editor Preview Purpose \n Hide Timer : 3s");
    EXPECT_FALSE(first->CanClose()) << "the fill starts again";
    EXPECT_FLOAT_EQ(first->closeFill->fillAmount(), 0.0f);

    // The first rewarded video is still up, so this one needs a second screen. Sharing one would
    // mix up their fills and completions.
    std::optional<bool> second;
    engine::services::Advertising::Current().ShowRewardedVideo([&](bool result) { second = result; });
    std::vector<QuillSDK::DebugInterstitial*> screens;
    for (auto* screen : engine::FindObjectsOfType<QuillSDK::DebugInterstitial>()) screens.push_back(screen);
    EXPECT_EQ(screens.size(), 2u);
    simulation().RunSeconds(3.1);
    for (auto* screen : screens) screen->Close();
    EXPECT_EQ(rewarded, std::optional<bool>(true));
    EXPECT_EQ(second, std::optional<bool>(true));
    // The reused screen must have let go of the interstitial's completion, or closing it for the
    // rewarded video would raise this to 2.
    EXPECT_EQ(interstitials, 1) << "each report once";
}

// Destroying the screen must still run the completion, or the caller would wait for ever.
// DestroyImmediate takes effect within the call, so the result is checked without running a frame.
TEST_F(SdkTest, ADebugScreenThatGoesAwayUnclosedReportsTheAdAsNotShown) {
    WriteSettings("Debug");
    Boot();
    std::optional<bool> rewarded;
    engine::services::Advertising::Current().ShowRewardedVideo([&](bool result) { rewarded = result; });
    auto* screen = engine::FindObjectOfType<QuillSDK::DebugInterstitial>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->text->text,
              "This is a rewarded video debug UI for Editor Preview Purpose \n Hide Timer : 3s");
    engine::Object::DestroyImmediate(&screen->sceneObject());
    EXPECT_EQ(rewarded, std::optional<bool>(false));
}

}  // namespace
}  // namespace SdkTests
