// Update cost and heap traffic of the tween engine at full tween capacity.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/tween/Tweens.h"

namespace {

/// 2,000 endless tweens on 500 objects: local position, scale and rotation through the built-in
/// shortcuts and a float value tween each, so every per-frame path of the engine is exercised.
void StartTweens(std::vector<float>& values) {
    constexpr int kObjects = engine::Tweens::TweenCapacity / 4;
    values.assign(kObjects, 0.0f);
    for (int i = 0; i < kObjects; ++i) {
        engine::Transform* transform = &engine::SceneObject::Create("Tweened")->transform();
        const float duration = 0.5f + 0.001f * static_cast<float>(i);
        engine::Tweens::LocalMove(transform, {1.0f, 2.0f, 3.0f}, duration).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::Scale(transform, {2.0f, 2.0f, 2.0f}, duration).SetLoops(-1, engine::LoopType::Restart);
        engine::Tweens::LocalRotate(transform, {0.0f, 180.0f, 0.0f}, duration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Incremental);
        float* value = &values[static_cast<std::size_t>(i)];
        engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, duration)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

/// Time of one `Tweens::Update` with 2,000 running tweens, and heap allocations per update once
/// warm (must be 0).
void BM_TweenUpdate2000(benchmark::State& state) {
    engine::Simulation sim;
    engine::Tweens::Reset();
    std::vector<float> values;
    StartTweens(values);
    for (int i = 0; i < 120; ++i) engine::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);  // warm

    bench::TimeCountingAllocations(state, "allocs_per_frame", [](long long) {
        engine::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    });
    state.counters["running_tweens"] = benchmark::Counter(engine::Tweens::ActiveTweenCount());
    engine::Tweens::Reset();
}
BENCHMARK(BM_TweenUpdate2000)->Unit(benchmark::kMicrosecond);

}  // namespace
