#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../engine/services/TempDataDirectory.h"
#include "brisk/time/BriskTime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/services/Advertising.h"
#include "engine/services/LocalGameAnalytics.h"
#include "tarvo-tools/quill-manager/Advertisement.h"
#include "tarvo-tools/quill-manager/LoadingAdsBackground.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace AdvertisementTests {

using TarvoTools::QuillManager::Advertisement;
using TarvoTools::QuillManager::LoadingAdsBackground;

/// An advertising layer the test drives: availability is set by hand, and every interstitial or
/// rewarded video waits until the test finishes it (unless `refuseAtOnce`, which answers false
/// within the request, as the maker's own delay gate does).
class FakeAdvertising : public engine::services::Advertising {
public:
    bool interstitialAvailable = false;
    bool rewardedAvailable = false;
    bool refuseAtOnce = false;
    int bannerShows = 0;
    int bannerHides = 0;
    std::vector<std::function<void(bool)>> interstitials;
    std::vector<std::function<void(bool)>> rewardedVideos;

    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    void ShowInterstitial(std::function<void(bool)> onDone) override {
        if (refuseAtOnce) onDone(false);
        else interstitials.push_back(std::move(onDone));
    }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo(std::function<void(bool)> onDone) override { rewardedVideos.push_back(std::move(onDone)); }
    void ShowBanner(std::function<void()> onDone) override {
        ++bannerShows;
        onDone();
    }
    void HideBanner() override { ++bannerHides; }
    int BannerHeight() override { return 168; }

    /// Ends the oldest pending interstitial.
    void FinishInterstitial(bool shown = true) { Finish(interstitials, shown); }
    /// Ends the oldest pending rewarded video.
    void FinishRewarded(bool rewarded) { Finish(rewardedVideos, rewarded); }

private:
    static void Finish(std::vector<std::function<void(bool)>>& pending, bool result) {
        ASSERT_FALSE(pending.empty()) << "no ad is waiting to end";
        std::function<void(bool)> done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
};

/// A headless run with the shared game time, live touch input, the fake advertising layer, the
/// simulated wall clock (moved by the frames, and by `Wait` between them) and an `Advertisement`
/// whose object holds an inactive cover. `Start()` initialises it; frames last 0.02 s.
class AdvertisementTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920, 420.0f);
        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
        auto* touch = engine::SceneObject::Create("TouchInput")->AddComponent<TarvoTools::TouchInput::TouchInputHandler>();
        touch->SetActive(true);
        engine::services::Advertising::Install(&sdk);
        Advertisement::autoAdsEnable = true;
        Advertisement::autoAdsEvery = 30.0f;
        Advertisement::autoAdsForceNoSleep = true;

        engine::SceneObject* object = engine::SceneObject::Create("Advertisement");
        engine::SceneObject* coverObject = engine::SceneObject::CreateUI("Cover");
        coverObject->transform().SetParent(&object->transform());
        coverObject->SetActive(false);
        coverObject->AddComponent<LoadingAdsBackground>();
        ads = object->AddComponent<Advertisement>();
        ads->showBannerAtStart = false;
    }
    void TearDown() override {
        engine::services::Advertising::Install(nullptr);
    }

    void Start() {
        ads->Initialize();
        sim.RunFrames(1);
    }
    /// Device time passes with no frame run (an ad on screen, the app in the background).
    static void Wait(std::int64_t seconds) { engine::WallClock::Advance(static_cast<double>(seconds)); }
    LoadingAdsBackground* Cover() const { return ads->loadingAdsBackground.Get(); }
    bool CoverUp() const { return Cover() && Cover()->sceneObject().activeSelf(); }

    /// Design event names sent so far, oldest first.
    static std::vector<std::string> DesignEvents() {
        std::vector<std::string> names;
        for (const auto& event : engine::services::LocalGameAnalytics::Shared().Events())
            if (event.category == "design") names.push_back(event.eventId);
        return names;
    }

    ServicesTests::TempDataDirectory data;
    engine::Simulation sim{0.02};
    FakeAdvertising sdk;
    Advertisement* ads = nullptr;
};

}  // namespace AdvertisementTests
