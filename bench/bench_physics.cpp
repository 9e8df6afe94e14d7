// Cost and heap traffic of one physics step of a level-sized scene and of the queries movement
// validation makes, each beside the same work done straight in Bullet (its floor), measured in the
// same loop so that the ratio does not move with the machine's load.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include "RawBullet.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;
/// Calls of each side per round of a side-by-side benchmark.
constexpr int kRound = 16;

using bench::RawBox;
using bench::RawWorld;


/// 100 dynamic boxes and 40 dynamic capsules on a 100 × 100 ground mesh, with two kinematic spheres
/// circling through them (as the pusher and the convoy do).
struct Level {
    template <class C>
    engine::Rigidbody* AddBody(const engine::Vector3& position, bool kinematic) {
        auto* object = engine::SceneObject::Create("Body");
        object->transform().SetPosition(position);
        object->AddComponent<C>();
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(kinematic);
        if (!kinematic) {
            bodies.push_back(body);
            starts.push_back(position);
        }
        return body;
    }

    Level() {
        auto* ground = engine::SceneObject::Create("Ground");
        ground->transform().SetLocalScale({10, 1, 10});
        ground->AddComponent<engine::MeshCollider>()->SetPrimitive("Plane");
        for (int i = 0; i < 100; ++i) AddBody<engine::BoxCollider>({float(i % 10) * 2 - 9, 0.5f, float(i / 10) * 2 - 9}, false);
        for (int i = 0; i < 40; ++i) AddBody<engine::CapsuleCollider>({float(i % 8) * 2.5f - 9, 1.0f, float(i / 8) * 2.5f + 12}, false);
        for (auto*& pusher : pushers) pusher = AddBody<engine::SphereCollider>({0, 0.5f, 0}, true);
    }

    /// Puts every body back where it started, at rest, and the pushers at the start of their round.
    void Restart() {
        time = 0;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->SetPosition(starts[i]);
            bodies[i]->SetRotation(engine::Quaternion::identity());
            bodies[i]->SetVelocity(engine::Vector3::zero());
            bodies[i]->SetAngularVelocity(engine::Vector3::zero());
        }
    }

    void Step() {
        time += kStep;
        for (int i = 0; i < 2; ++i) {
            const float angle = time * 0.5f + float(i) * 3.14159f;
            pushers[i]->MovePosition({std::cos(angle) * 8.0f, 0.5f, std::sin(angle) * 8.0f + float(i) * 10});
        }
        engine::PhysicsWorld::Step(kStep);
    }

    std::vector<engine::Rigidbody*> bodies;  ///< the dynamic ones
    std::vector<engine::Vector3> starts;
    engine::Rigidbody* pushers[2] = {};
    float time = 0;
};

/// The bodies of `Level` built straight in Bullet and moved the same way; a step also reads every
/// awake body's pose, as a program drawing them must.
struct RawLevel {
    RawLevel() {
        auto& mesh = *raw.meshes.emplace_back(std::make_unique<btTriangleMesh>());
        const btVector3 a(-50, 0, -50), b(-50, 0, 50), c(50, 0, 50), d(50, 0, -50);
        mesh.addTriangle(a, b, c);
        mesh.addTriangle(a, c, d);
        raw.AddStatic(std::make_unique<btBvhTriangleMeshShape>(&mesh, true), btVector3(0, 0, 0));
        for (int i = 0; i < 100; ++i) raw.AddBody(RawBox(0.5f), btVector3(float(i % 10) * 2 - 9, 0.5f, float(i / 10) * 2 - 9), false);
        for (int i = 0; i < 40; ++i)
            raw.AddBody(std::make_unique<btCapsuleShape>(0.5f, 1.0f), btVector3(float(i % 8) * 2.5f - 9, 1.0f, float(i / 8) * 2.5f + 12), false);
        for (auto*& pusher : pushers) pusher = &raw.AddBody(std::make_unique<btSphereShape>(0.5f), btVector3(0, 0.5f, 0), true);
        poses.resize(raw.bodies.size());
        for (const btRigidBody* body : raw.bodies) starts.push_back(body->getWorldTransform());
    }

    void Restart() {
        time = 0;
        for (std::size_t i = 0; i < raw.bodies.size(); ++i) {
            btRigidBody& body = *raw.bodies[i];
            if (body.isKinematicObject()) continue;
            body.setWorldTransform(starts[i]);
            body.setInterpolationWorldTransform(starts[i]);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.activate(true);
        }
    }

    void Step() {
        time += kStep;
        for (int i = 0; i < 2; ++i) {
            const float angle = time * 0.5f + float(i) * 3.14159f;
            pushers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                      btVector3(std::cos(angle) * 8.0f, 0.5f, std::sin(angle) * 8.0f + float(i) * 10)));
        }
        raw.world.stepSimulation(kStep, 0);
        for (std::size_t i = 0; i < raw.bodies.size(); ++i)
            if (raw.bodies[i]->isActive()) poses[i] = raw.bodies[i]->getWorldTransform();
    }

    RawWorld raw;
    btRigidBody* pushers[2] = {};
    std::vector<btTransform> poses;
    std::vector<btTransform> starts;
    float time = 0;
};

/// One physics step with the pushers moving: time per step and heap allocations per step once warm.
void BM_PhysicsStep(benchmark::State& state) {
    engine::Simulation sim;
    engine::PhysicsWorld::Reset();
    Level level;
    for (int i = 0; i < 200; ++i) level.Step();  // settle and grow every buffer
    bench::TimeCountingAllocations(state, "allocs_per_step", [&](long long) { level.Step(); });
    engine::PhysicsWorld::Reset();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// The same scene stepped by us and straight in Bullet, in turns of `kRound` steps each. Contacts
/// make a pile chaotic: the two would soon stand in different places and do different work, so both
/// start again from the same places every `kEpisode` rounds (outside the timing).
void BM_PhysicsStepOverRaw(benchmark::State& state) {
    constexpr int kEpisode = 8;
    engine::Simulation sim;
    engine::PhysicsWorld::Reset();
    Level level;
    RawLevel raw;
    double ours = 0, floor = 0;
    int round = 0;
    for (auto _ : state) {
        if (round++ % kEpisode == 0) {
            state.PauseTiming();
            level.Restart();
            raw.Restart();
            state.ResumeTiming();
        }
        ours += bench::SecondsPerCall(kRound, [&](int) { level.Step(); });
        floor += bench::SecondsPerCall(kRound, [&](int) { raw.Step(); });
    }
    bench::ReportRatio(state, ours, floor);
    engine::PhysicsWorld::Reset();
}
BENCHMARK(BM_PhysicsStepOverRaw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// Far-off obstacles asleep on the ground and static props among them, with nothing moving: what
/// the step costs beyond Bullet's own bookkeeping of sleepers is ours. 400 sleeping boxes and 400
/// static boxes, stepped by us and straight in Bullet in turns.
void BM_StillSceneStepOverRaw(benchmark::State& state) {
    engine::Simulation sim;
    engine::PhysicsWorld::Reset();
    RawWorld raw;
    auto* ground = engine::SceneObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    raw.AddStatic(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)), btVector3(0, -0.5f, 0));
    for (int i = 0; i < 800; ++i) {
        const engine::Vector3 at{float(i % 40) * 4 - 80, 0.5f, float(i / 40) * 4 - 40};
        auto* box = engine::SceneObject::Create("Box");
        box->transform().SetPosition(at);
        box->AddComponent<engine::BoxCollider>();
        const bool dynamic = i % 2 == 0;
        if (dynamic) box->AddComponent<engine::Rigidbody>();
        if (dynamic) raw.AddBody(RawBox(0.5f), btVector3(at.x, at.y, at.z), false);
        else raw.AddStatic(RawBox(0.5f), btVector3(at.x, at.y, at.z));
    }
    for (int i = 0; i < 200; ++i) {  // four seconds: every box falls asleep
        engine::PhysicsWorld::Step(kStep);
        raw.world.stepSimulation(kStep, 0);
    }
    double ours = 0, floor = 0;
    for (auto _ : state) {
        ours += bench::SecondsPerCall(kRound, [&](int) { engine::PhysicsWorld::Step(kStep); });
        floor += bench::SecondsPerCall(kRound, [&](int) { raw.world.stepSimulation(kStep, 0); });
    }
    bench::ReportRatio(state, ours, floor);
    engine::PhysicsWorld::Reset();
}
BENCHMARK(BM_StillSceneStepOverRaw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// A sphere sweep and an overlap among 200 static boxes, as movement validation makes them: time per
/// pair and heap allocations per pair once warm.
void BM_SweepAndOverlap(benchmark::State& state) {
    engine::Simulation sim;
    engine::PhysicsWorld::Reset();
    for (int i = 0; i < 200; ++i) {
        auto* box = engine::SceneObject::Create("Box");
        box->transform().SetPosition({float(i % 20) * 3 - 30, 0.5f, float(i / 20) * 3 - 15});
        box->AddComponent<engine::BoxCollider>();
    }
    engine::PhysicsWorld::Step(kStep);  // the level is in place, as it is during play
    std::array<engine::RaycastHit, 32> hits{};
    std::array<engine::Collider*, 32> found{};
    const engine::Vector3 start{-31.5f, 0.5f, -13.5f};
    const auto query = [&] {
        benchmark::DoNotOptimize(engine::Physics::SphereCastNonAlloc(start, 1.0f, engine::Vector3::right(), hits, 3.0f));
        benchmark::DoNotOptimize(engine::Physics::OverlapSphereNonAlloc(start, 1.0f, found));
    };
    for (int i = 0; i < 100; ++i) query();
    bench::TimeCountingAllocations(state, "allocs_per_pair", [&](long long) { query(); });
    engine::PhysicsWorld::Reset();
}
BENCHMARK(BM_SweepAndOverlap)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// `SphereCastNonAlloc` among 200 static boxes beside a `convexSweepTest` of the same sphere along
/// the same path through the same boxes built straight in Bullet.
void BM_SphereCastOverRawSweep(benchmark::State& state) {
    engine::Simulation sim;
    engine::PhysicsWorld::Reset();
    RawWorld raw;
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 at{float(i % 20) * 3 - 30, 0.5f, float(i / 20) * 3 - 15};
        auto* box = engine::SceneObject::Create("Box");
        box->transform().SetPosition(at);
        box->AddComponent<engine::BoxCollider>();
        raw.AddStatic(RawBox(0.5f), btVector3(at.x, at.y, at.z));
    }
    engine::PhysicsWorld::Step(kStep);
    raw.world.stepSimulation(kStep, 0);
    // Starts beside the boxes, clear of them, and sweeps past one with a glancing hit.
    const auto start = [](int i) { return engine::Vector3{float(i % 20) * 3 - 31.5f, 0.5f, float(i / 20 % 10) * 3 - 14.1f}; };
    std::array<engine::RaycastHit, 32> hits{};
    const btSphereShape sphere(1.0f);
    const auto ours = [&](int i) {
        benchmark::DoNotOptimize(engine::Physics::SphereCastNonAlloc(start(i), 1.0f, engine::Vector3::right(), hits, 3.0f));
    };
    const auto floor = [&](int i) {
        const engine::Vector3 from = start(i);
        benchmark::DoNotOptimize(bench::RawSweep(raw.world, sphere, btVector3(from.x, from.y, from.z), btVector3(3, 0, 0)));
    };
    for (int i = 0; i < 200; ++i) {
        ours(i);
        floor(i);
    }
    double oursSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        oursSeconds += bench::SecondsPerCall(200, ours);
        floorSeconds += bench::SecondsPerCall(200, floor);
    }
    bench::ReportRatio(state, oursSeconds, floorSeconds);
    engine::PhysicsWorld::Reset();
}
BENCHMARK(BM_SphereCastOverRawSweep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// 100 static spheres and boxes whose scale pulses every step, as debris shrinking away and props
/// popping in do: time per step and heap allocations per step once warm.
void BM_StepWithScalingColliders(benchmark::State& state) {
    engine::Simulation sim;
    engine::PhysicsWorld::Reset();
    std::array<engine::Transform*, 100> pieces{};
    for (int i = 0; i < 100; ++i) {
        auto* piece = engine::SceneObject::Create("Piece");
        piece->transform().SetPosition({float(i % 10) * 3, 0.5f, float(i / 10) * 3});
        if (i % 2) piece->AddComponent<engine::SphereCollider>();
        else piece->AddComponent<engine::BoxCollider>();
        pieces[std::size_t(i)] = &piece->transform();
    }
    float time = 0;
    const auto step = [&] {
        time += kStep;
        const float scale = 1.0f + 0.5f * std::sin(time * 3.0f);
        for (engine::Transform* piece : pieces) piece->SetLocalScale({scale, scale, scale});
        engine::PhysicsWorld::Step(kStep);
    };
    for (int i = 0; i < 100; ++i) step();
    bench::TimeCountingAllocations(state, "allocs_per_step", [&](long long) { step(); });
    engine::PhysicsWorld::Reset();
}
BENCHMARK(BM_StepWithScalingColliders)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
