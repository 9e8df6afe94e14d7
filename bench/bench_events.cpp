// Cost and heap traffic of invoking a designer-wired event: calls bound in content against the same
// work done by run-time listeners and by plain C++ calls.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/loop/Loop.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/signals/Event.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticKind.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "tarvo-tools/audio/EasyAudio.h"

namespace bench {

/// What a wired button does: tells a manager to show something, with a placement and a flag.
struct AdsStandIn : engine::Behaviour {
    long long shown = 0;
    void Show(bool force, const std::string& placement) {
        shown += force ? 2 : static_cast<long long>(placement.size());
        benchmark::DoNotOptimize(shown);
    }
};

struct ClickSource : engine::Behaviour {
    engine::Event<> onClick;
    engine::Event<bool> onSwitch;
};

}  // namespace bench

ENGINE_REGISTER_TYPE(bench::AdsStandIn) {
    type.Base<engine::Behaviour>();
    type.Method("Show", &bench::AdsStandIn::Show);
}

ENGINE_REGISTER_TYPE(bench::ClickSource) {
    type.Base<engine::Behaviour>();
    type.Field("onClick", &bench::ClickSource::onClick);
    type.Field("onSwitch", &bench::ClickSource::onSwitch);
}

namespace {

/// A scene with a click source whose two events each carry `calls` content calls of
/// `AdsStandIn.Show`: `onClick` with fixed arguments, `onSwitch` passing its own bool on.
class WiredScene {
public:
    explicit WiredScene(int calls) {
        std::string click, toggle;
        for (int i = 0; i < calls; ++i) {
            const std::string target = R"({"target": {"ref": "ads", "component": "bench::AdsStandIn"}, "call": "Show", )";
            click += (i ? ", " : "") + target + R"("args": [false, "LevelEnd"]})";
            toggle += (i ? ", " : "") + target + R"("args": [{"event": 0}, "Shop"]})";
        }
        engine::Scene* scene = engine::SceneManager::CreateScene("Bench");
        const std::vector<std::string> problems = engine::LoadSceneFromText(
            *scene,
            R"([{"id": "ads", "components": [{"type": "bench::AdsStandIn"}]},
                {"id": "button", "components": [{"type": "bench::ClickSource", "onClick": [)" +
                click + R"(], "onSwitch": [)" + toggle + "]}]}]",
            "bench.scene.json");
        if (!problems.empty()) throw std::runtime_error(problems.front());
        source_ = engine::SceneObject::Find("button")->GetComponent<bench::ClickSource>();
        ads_ = engine::SceneObject::Find("ads")->GetComponent<bench::AdsStandIn>();
    }
    ~WiredScene() { engine::SceneManager::Reset(); }

    bench::ClickSource& source() const { return *source_; }
    bench::AdsStandIn& ads() const { return *ads_; }

private:
    bench::ClickSource* source_;
    bench::AdsStandIn* ads_;
};

void BM_InvokeContentCalls(benchmark::State& state) {
    const WiredScene scene(static_cast<int>(state.range(0)));
    scene.source().onClick.Invoke();  // warm
    bench::TimeCountingAllocations(state, "allocs_per_invoke", [&](long long) { scene.source().onClick.Invoke(); });
}
BENCHMARK(BM_InvokeContentCalls)->Arg(1)->Arg(4)->Arg(16)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_InvokeContentCallsPassingTheEventArgument(benchmark::State& state) {
    const WiredScene scene(static_cast<int>(state.range(0)));
    scene.source().onSwitch.Invoke(true);
    bench::TimeCountingAllocations(state, "allocs_per_invoke", [&](long long i) { scene.source().onSwitch.Invoke(i & 1); });
}
BENCHMARK(BM_InvokeContentCallsPassingTheEventArgument)->Arg(1)->Arg(4)->Arg(16)->Repetitions(7)->ReportAggregatesOnly(true);

/// The same work as run-time listeners on an event with no content calls.
void BM_InvokeRunTimeListeners(benchmark::State& state) {
    const WiredScene scene(0);
    bench::AdsStandIn& ads = scene.ads();
    const std::string placement = "LevelEnd";
    for (int i = 0; i < state.range(0); ++i) scene.source().onClick.AddListener([&] { ads.Show(false, placement); });
    scene.source().onClick.Invoke();
    bench::TimeCountingAllocations(state, "allocs_per_invoke", [&](long long) { scene.source().onClick.Invoke(); });
}
BENCHMARK(BM_InvokeRunTimeListeners)->Arg(1)->Arg(4)->Arg(16)->Repetitions(7)->ReportAggregatesOnly(true);

/// The floor: the calls made straight from C++.
void BM_DirectCalls(benchmark::State& state) {
    const WiredScene scene(0);
    bench::AdsStandIn& ads = scene.ads();
    const std::string placement = "LevelEnd";
    const long long calls = state.range(0);
    bench::TimeCountingAllocations(state, "allocs_per_invoke", [&](long long) {
        for (long long i = 0; i < calls; ++i) ads.Show(false, placement);
    });
}
BENCHMARK(BM_DirectCalls)->Arg(1)->Arg(4)->Arg(16)->Repetitions(7)->ReportAggregatesOnly(true);

/// A stand-in haptics package: the local one logs each pulse, and the log copies its line.
class QuietHaptics : public engine::services::Haptics {
public:
    void Play(engine::services::HapticKind) override { benchmark::DoNotOptimize(++pulses); }
    long long pulses = 0;
};

/// The shipped feedback of a pusher hit: an obstacle's `onPusherHit` playing the library's Hit on
/// the silent back-end and a light pulse, on the shipped audio library; one hit and one headless
/// frame per iteration, so sounds end and their sources are reused as in play.
void BM_InvokeFeedbackCalls(benchmark::State& state) {
    const std::filesystem::path assets(CONVOY_SOURCE_ASSETS);
    engine::Content::Initialise(assets);
    engine::Audio::SetClipFolder(assets / "audio");
    QuietHaptics haptics;
    engine::services::Haptics::Install(&haptics);
    {
        engine::Scene* scene = engine::SceneManager::CreateScene("Bench");
        const std::vector<std::string> problems = engine::LoadSceneFromText(*scene, R"([
            {"id": "audio", "components": [{"type": "TarvoTools::EasyAudios::EasyAudio", "library": {"asset": "audio/Library"}}]},
            {"id": "haptics", "components": [{"type": "Utils::HapticManager"}]},
            {"id": "crate", "components": [{"type": "Convoys::Interactables::Modules::Obstacle",
              "onPusherHit": [{"target": {"asset": "audio/Hit"}, "call": "Play"},
                              {"target": {"instance": "Utils::HapticManager"}, "call": "LightImpact"}]}]}])",
                                                                            "bench.scene.json");
        if (!problems.empty()) throw std::runtime_error(problems.front());
        auto* obstacle = engine::SceneObject::Find("crate")->GetComponent<Convoys::Interactables::Modules::Obstacle>();
        engine::Loop loop(engine::Loop::Settings{true, 1.0 / 60.0});
        const auto hitAndFrame = [&](long long) {
            obstacle->PusherHit();
            loop.RunFrame();
        };
        for (int i = 0; i < 120; ++i) hitAndFrame(i);  // the pool of sources has grown to what overlaps
        bench::TimeCountingAllocations(state, "allocs_per_hit_and_frame", hitAndFrame);
    }
    engine::SceneManager::Reset();
    engine::services::Haptics::Install(nullptr);
    engine::Audio::SetClipFolder({});
    engine::Content::Shutdown();
}
BENCHMARK(BM_InvokeFeedbackCalls)->Iterations(3000);

}  // namespace

