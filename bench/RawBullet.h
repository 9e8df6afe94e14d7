// The floors our physics benchmarks stand beside: the same objects built straight in Bullet, and a
// way to time our call and the raw one in turns so their ratio does not move with the machine's load.
#pragma once
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace bench {

/// Seconds `call(i)` takes on average over `count` calls (i counts from 0).
template <class Call>
double SecondsPerCall(int count, const Call& call) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) call(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / count;
}

/// Reports ours over the raw floor ("ratio") and both in microseconds per call, from the seconds
/// per call summed over the benchmark's iterations.
inline void ReportRatio(benchmark::State& state, double ours, double raw) {
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ratio"] = benchmark::Counter(ours / raw);
    state.counters["ours_us"] = benchmark::Counter(ours * 1e6 / rounds);
    state.counters["raw_us"] = benchmark::Counter(raw * 1e6 / rounds);
}

/// A Bullet world set up as the engine's is (gravity, six solver iterations, bounds of sleeping
/// objects left alone, static objects asleep), owning what is put in it.
struct RawWorld {
    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 6;
        world.setForceUpdateAllAabbs(false);
    }
    ~RawWorld() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
    RawWorld(const RawWorld&) = delete;
    RawWorld& operator=(const RawWorld&) = delete;

    btCollisionObject& AddStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& position) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return *objects.back();
    }

    /// A body of 1 kg (0 when kinematic) with the engine's default drag.
    btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, const btVector3& position, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : 1, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        info.m_angularDamping = btScalar(1 - std::exp(-0.05));
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get());
        bodies.push_back(body.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
        return *bodies.back();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
};

/// A cube of half-size `half` without rounding margin, as a `BoxCollider` builds it.
inline std::unique_ptr<btBoxShape> RawBox(float half) {
    auto box = std::make_unique<btBoxShape>(btVector3(half, half, half));
    box->setMargin(0);
    return box;
}

/// Every hit of a raw sweep in arrival order, up to 32: the least a caller wanting all of them does.
struct RawHits final : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        if (count < int(hits.size())) hits[std::size_t(count++)] = result.m_hitCollisionObject;
        return 1;
    }
    std::array<const btCollisionObject*, 32> hits{};
    int count = 0;
};

/// One raw sweep of `sphere` from `from` by `by`, returning the number of hits.
inline int RawSweep(btCollisionWorld& world, const btSphereShape& sphere, const btVector3& from, const btVector3& by) {
    RawHits found;
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), from + by), found, 0);
    return found.count;
}

}  // namespace bench
