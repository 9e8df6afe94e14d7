// Frame cost and heap traffic of the advertisement manager's per-frame work: banner publication,
// availability polling and the automatic-interstitial check, against an empty loop frame.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <functional>

#include "brisk/time/BriskTime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/services/Advertising.h"
#include "tarvo-tools/quill-manager/Advertisement.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace {

using TarvoTools::QuillManager::Advertisement;

/// Availability set by the benchmark; nothing is ever shown.
class PollOnlyAdvertising : public engine::services::Advertising {
public:
    bool interstitialAvailable = false;
    bool rewardedAvailable = false;
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    void ShowInterstitial(std::function<void(bool)> onDone) override { onDone(false); }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo(std::function<void(bool)> onDone) override { onDone(false); }
    void ShowBanner(std::function<void()> onDone) override { onDone(); }
    void HideBanner() override {}
    int BannerHeight() override { return 168; }
};

void StartFrame() {
    engine::Screen::SetSize(1080, 1920, 420.0f);
    TarvoTools::TouchInput::TouchInputHandler::ReleaseTouchManager();
    BriskTime::Reset();
    engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
    engine::SceneObject::Create("TouchInput")->AddComponent<TarvoTools::TouchInput::TouchInputHandler>()->SetActive(true);
}

/// The manager with a banner on screen and automatic ads on, listened to by a counter.
Advertisement* StartAdvertisement(long long& raised) {
    Advertisement* ads = engine::SceneObject::Create("Advertisement")->AddComponent<Advertisement>();
    ads->showBannerAtStart = false;
    ads->debugEnableLog = false;
    ads->Initialize();
    ads->ShowBanner();
    ads->SetAutoAds(true, "Bench");
    for (auto* event : {&ads->OnInterstitialAvailable, &ads->OnInterstitialNotAvailable, &ads->OnRewardedVideoAvailable,
                        &ads->OnRewardedVideoNotAvailable})
        event->AddListener([&raised] { ++raised; });
    return ads;
}

void Finish() {
    engine::SceneManager::Reset();
    TarvoTools::TouchInput::TouchInputHandler::ReleaseTouchManager();
    BriskTime::Reset();
    engine::services::Advertising::Install(nullptr);
}

/// One loop frame with only the shared time and touch input: the baseline.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Simulation sim;
    StartFrame();
    sim.RunFrames(120);
    bench::TimeCountingAllocations(state, "allocs_per_frame", [&](long long) { sim.RunFrames(1); });
    Finish();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

/// The same frame with the advertisement manager polling steady availability.
void BM_AdvertisementSteadyFrame(benchmark::State& state) {
    engine::Simulation sim;
    StartFrame();
    PollOnlyAdvertising sdk;
    sdk.rewardedAvailable = true;
    engine::services::Advertising::Install(&sdk);
    long long raised = 0;
    StartAdvertisement(raised);
    sim.RunFrames(120);
    bench::TimeCountingAllocations(state, "allocs_per_frame", [&](long long) { sim.RunFrames(1); });
    benchmark::DoNotOptimize(raised);
    Finish();
}
BENCHMARK(BM_AdvertisementSteadyFrame)->Unit(benchmark::kNanosecond);

/// Rewarded availability flips every frame, so every frame publishes a change and raises its event.
void BM_AdvertisementFlippingFrame(benchmark::State& state) {
    engine::Simulation sim;
    StartFrame();
    PollOnlyAdvertising sdk;
    engine::services::Advertising::Install(&sdk);
    long long raised = 0;
    StartAdvertisement(raised);
    const auto frame = [&](long long i) {
        // Interstitials never become available here, so no automatic one starts.
        sdk.rewardedAvailable = (i % 2) == 0;
        sim.RunFrames(1);
    };
    for (int i = 0; i < 120; ++i) frame(i);
    const long long before = raised;
    bench::TimeCountingAllocations(state, "allocs_per_frame", frame);
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(raised - before) / static_cast<double>(state.iterations()));
    Finish();
}
BENCHMARK(BM_AdvertisementFlippingFrame)->Unit(benchmark::kNanosecond);

}  // namespace
