// SphereValidateMovement of a unit-diameter sphere among 200 static boxes, against one sphere sweep of
// the same length through the physics facade and one straight in Bullet over the same boxes, in the
// same run. Reports the median time per call, the ratio to the raw sweep per pass (one-pass
// validation) and for the default six passes, and the heap allocations per call once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "CountingAllocator.h"
#include "RawBullet.h"
#include "brisk/engines/validation/Physics.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

constexpr int kWallLayer = 8;
constexpr std::int32_t kWalls = 1 << kWallLayer;
constexpr float kRadius = 0.5f;
constexpr float kStep = 0.5f;  // the pusher's sub-step: its radius times the default factor
constexpr int kCases = 256;

struct Move {
    Vector3 start;
    Vector3 movement;
};

/// 200 boxes on a 20 × 10 grid three units apart, and moves of one step in random directions from
/// random points among them, so many of them start or end inside a box.
class Field {
public:
    Field() {
        engine::PhysicsWorld::Reset();
        simulation_.emplace();
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject* box = engine::SceneObject::Create("Box");
            box->SetLayer(kWallLayer);
            box->transform().SetPosition({static_cast<float>(i % 20) * 3.0f, 0.5f, static_cast<float>(i / 20) * 3.0f});
            box->AddComponent<engine::BoxCollider>();
            raw_.AddStatic(bench::RawBox(0.5f), btVector3(static_cast<float>(i % 20) * 3.0f, 0.5f, static_cast<float>(i / 20) * 3.0f));
        }
        engine::SceneObject* mover = engine::SceneObject::Create("Mover");
        mover->transform().SetPosition({-10.0f, 0.5f, -10.0f});
        sphere_ = mover->AddComponent<engine::SphereCollider>();
        sphere_->SetRadius(kRadius);
        engine::PhysicsWorld::Step(0.02f);  // the level is in place, as it is during play
        raw_.world.updateAabbs();
        for (int i = 0; i < kCases; ++i) {
            const float angle = engine::Random::Range(0.0f, 360.0f);
            const Vector3 start{engine::Random::Range(0.0f, 57.0f), 0.5f, engine::Random::Range(0.0f, 27.0f)};
            moves_.push_back({start, engine::Quaternion::AngleAxis(angle, Vector3::up()) * Vector3::forward() * kStep});
        }
    }
    ~Field() {
        simulation_.reset();
        engine::PhysicsWorld::Reset();
    }

    const Move& move(int i) const { return moves_[static_cast<std::size_t>(i % kCases)]; }

    void Validate(const Move& m, std::int32_t iteration) const {
        Vector3 position = m.start;
        benchmark::DoNotOptimize(BriskEngines::Physics::SphereValidateMovement(
            position, engine::Quaternion::identity(), m.movement, *sphere_, kWalls,
            engine::QueryTriggerInteraction::UseGlobal, iteration));
        benchmark::DoNotOptimize(position);
    }

    void Sweep(const Move& m) {
        benchmark::DoNotOptimize(engine::Physics::SphereCastNonAlloc(m.start, kRadius, m.movement.normalized(), hits_,
                                                                     kStep, kWalls,
                                                                     engine::QueryTriggerInteraction::UseGlobal));
    }

    /// The same sweep straight in Bullet.
    void RawSweep(const Move& m) {
        benchmark::DoNotOptimize(bench::RawSweep(raw_.world, rawSphere_, btVector3(m.start.x, m.start.y, m.start.z),
                                                 btVector3(m.movement.x, m.movement.y, m.movement.z)));
    }

private:
    bench::RawWorld raw_;
    btSphereShape rawSphere_{kRadius};
    std::optional<engine::Simulation> simulation_;
    engine::SphereCollider* sphere_ = nullptr;
    std::vector<Move> moves_;
    std::vector<engine::RaycastHit> hits_ = std::vector<engine::RaycastHit>(32);
};

void BM_SphereValidateMovement(benchmark::State& state) {
    Field field;
    const auto iteration = static_cast<std::int32_t>(state.range(0));
    for (int i = 0; i < kCases; ++i) field.Validate(field.move(i), iteration);  // warm the scratch buffers
    bench::TimeCountingAllocations(state, "allocs_per_call", [&](long long i) {
        field.Validate(field.move(static_cast<int>(i)), iteration);
    });
}
BENCHMARK(BM_SphereValidateMovement)->ArgName("iteration")->Arg(1)->Arg(0)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

/// The facade's sweep alone.
void BM_SphereCastNonAlloc(benchmark::State& state) {
    Field field;
    long long calls = 0;
    for (auto _ : state) field.Sweep(field.move(static_cast<int>(calls++)));
}
BENCHMARK(BM_SphereCastNonAlloc)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

/// Validation, the facade's sweep and the raw sweep in one loop over the same moves, so the ratios
/// are not skewed by the machine's mood: "ratio" is validation over the raw sweep ("ours_us" over
/// "raw_us"), "sweep_ratio" the facade's sweep over it.
void BM_ValidateOverSweepRatio(benchmark::State& state) {
    Field field;
    const auto iteration = static_cast<std::int32_t>(state.range(0));
    double validate = 0.0;
    double sweep = 0.0;
    double raw = 0.0;
    for (auto _ : state) {
        validate += bench::SecondsPerCall(kCases, [&](int i) { field.Validate(field.move(i), iteration); });
        sweep += bench::SecondsPerCall(kCases, [&](int i) { field.Sweep(field.move(i)); });
        raw += bench::SecondsPerCall(kCases, [&](int i) { field.RawSweep(field.move(i)); });
    }
    bench::ReportRatio(state, validate, raw);
    state.counters["sweep_ratio"] = benchmark::Counter(sweep / raw);
}
BENCHMARK(BM_ValidateOverSweepRatio)->ArgName("iteration")->Arg(1)->Arg(0)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
