/*
 * Tests an object pool that copies a template, keeps inactive copies under a holder object and
 * hands them out on Spawn. Despawn puts a copy back under the holder, and the pool counts spawned
 * and waiting copies separately. Pool<> hands out scene objects, while a pool of a component type
 * hands out that component and notifies it if it is poolable. The tests also cover growth, the
 * order of reuse, unknown or repeated returns, and copies or templates destroyed elsewhere.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "brisk/pools/Manager.h"
#include "brisk/pools/Pool.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"

namespace PoolTestTypes {

/// Counts the pool's notifications.
struct Poolable : engine::Behaviour, BriskPools::IPoolable {
    int created = 0;
    int spawned = 0;
    int despawned = 0;
    void OnCreate() override { ++created; }
    void OnSpawn() override { ++spawned; }
    void OnDespawn() override { ++despawned; }
};

struct Plain : engine::Behaviour {};

}  // namespace PoolTestTypes

ENGINE_REGISTER_TYPE(PoolTestTypes::Poolable) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(PoolTestTypes::Plain) { type.Base<engine::Behaviour>(); }

namespace {

using BriskPools::Pool;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

/// A running engine with a "Crate" template object.
class PoolTest : public ::testing::Test {
protected:
    // A template scale of 2 makes it visible that spawned copies get unit scale and not the
    // template's.
    PoolTest() { crate->transform().SetLocalScale({2, 2, 2}); }

    // Members are built in the order of their declaration, so the simulation exists before the
    // template object is created.
    engine::Simulation simulation;
    SceneObject* crate = SceneObject::Create("Crate");
};

TEST_F(PoolTest, ConstructionFillsAHolderUnderTheManagerWithInactiveCopies) {
    Pool<> pool(crate, 5, true);
    EXPECT_EQ(pool.CountLeft(), 5u);
    EXPECT_EQ(pool.CountSpawned(), 0u);
    EXPECT_FALSE(pool.Empty());

    engine::Transform* holder = pool.DespawnedParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sceneObject().name(), "Pool(Crate)");
    ASSERT_NE(BriskPools::Manager::Instance(), nullptr) << "a missing manager is created on first need";
    EXPECT_EQ(holder->parent(), &BriskPools::Manager::Instance()->transform());
    ASSERT_EQ(holder->childCount(), 5u);
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        const SceneObject& copy = holder->GetChild(i)->sceneObject();
        EXPECT_EQ(copy.name(), "Crate");
        EXPECT_FALSE(copy.activeSelf());
        EXPECT_NE(&copy, crate);
    }
}

TEST_F(PoolTest, PopulateOnlyTopsUp) {
    Pool<> pool(crate, 2, false);
    // Two copies exist already, so asking for one neither adds nor removes any.
    pool.Populate(1);
    EXPECT_EQ(pool.Count(), 2u);
    pool.Spawn({}, Quaternion());
    // The target of 4 includes the spawned copy: with one out and one waiting, two more are made,
    // which leaves 3 waiting.
    pool.Populate(4);
    EXPECT_EQ(pool.Count(), 4u) << "spawned and left copies count together";
    EXPECT_EQ(pool.CountLeft(), 3u);
}

TEST_F(PoolTest, SpawnBeyondTheSizeGrowsByOneOnlyWhenAllowed) {
    for (const bool growth : {true, false}) {
        Pool<> pool(crate, 5, growth);
        for (int i = 0; i < 5; ++i) ASSERT_NE(pool.Spawn({}, Quaternion()), nullptr);
        // The five prepared copies are all out, so this call has to make a new one or return null,
        // depending on growth.
        SceneObject* sixth = pool.Spawn({}, Quaternion());
        EXPECT_EQ(sixth != nullptr, growth);
        EXPECT_EQ(pool.Count(), growth ? 6u : 5u);
        EXPECT_EQ(pool.DespawnedParent()->childCount(), 0u) << "nothing extra is left behind";
        pool.DespawnAll();
    }
}

TEST_F(PoolTest, SpawnPlacesTheCopyActiveUnderTheParentWithUnitScale) {
    Pool<> pool(crate, 1, false);
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({100, 0, 0});

    SceneObject* copy = pool.Spawn({1, 2, 3}, Quaternion::Euler(0, 90, 0), &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The position is taken as local to the parent, so the copy stands at x = 100 + 1 = 101 in the
    // world.
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->transform().localScale(), Vector3::one());

    copy->transform().SetLocalScale({7, 7, 7});
    pool.Despawn(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), pool.DespawnedParent());
    SceneObject* again = pool.Spawn({}, Quaternion());
    EXPECT_EQ(again, copy);
    EXPECT_EQ(again->transform().localScale(), Vector3::one()) << "whatever scale it was returned with";
    EXPECT_EQ(again->transform().parent(), nullptr) << "no parent: the scene root";
}

TEST_F(PoolTest, SpawnHandsOutTheOldestInactiveCopyFirst) {
    Pool<> pool(crate, 2, false);
    SceneObject* first = pool.Spawn({}, Quaternion());
    SceneObject* second = pool.Spawn({}, Quaternion());
    pool.Despawn(second);
    pool.Despawn(first);
    // second came back before first and has waited longest, so reuse works as a queue and not as a
    // stack.
    EXPECT_EQ(pool.Spawn({}, Quaternion()), second);
}

TEST_F(PoolTest, DespawnOfAStrangerChangesNothing) {
    Pool<> pool(crate, 2, false);
    SceneObject* spawned = pool.Spawn({}, Quaternion());
    SceneObject* stranger = SceneObject::Create("Stranger");
    pool.Despawn(stranger);
    // The template is not one of the pool's own copies, so returning it has to be ignored just
    // like the stranger and null.
    pool.Despawn(crate);
    pool.Despawn(nullptr);
    EXPECT_EQ(pool.CountSpawned(), 1u);
    EXPECT_EQ(pool.CountLeft(), 1u);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(spawned->activeSelf());
    pool.Despawn(spawned);
    // Accepting the copy again would list it as waiting twice and let two later spawns share it.
    pool.Despawn(spawned);
    EXPECT_EQ(pool.CountLeft(), 2u) << "a second return of the same copy is ignored";
}

TEST_F(PoolTest, DespawnAllReturnsEverySpawnedCopy) {
    Pool<> pool(crate, 5, false);
    for (int i = 0; i < 3; ++i) pool.Spawn({}, Quaternion());
    pool.DespawnAll();
    EXPECT_EQ(pool.CountSpawned(), 0u);
    EXPECT_EQ(pool.CountLeft(), pool.Count());
    EXPECT_EQ(pool.DespawnedParent()->childCount(), 5u);
}

TEST_F(PoolTest, ClearAndDestroyDestroysOnlyInactiveCopiesAtOnce) {
    Pool<> pool(crate, 3, false);
    engine::Ref<SceneObject> out = pool.Spawn({}, Quaternion());
    // This is one of the two copies still waiting. A Ref can be tested after its target is
    // destroyed, where a raw pointer would dangle.
    engine::Ref<SceneObject> waiting = &pool.DespawnedParent()->GetChild(0)->sceneObject();
    pool.ClearAndDestroy();
    EXPECT_FALSE(waiting) << "destroyed immediately, not at the end of the frame";
    EXPECT_TRUE(out);
    EXPECT_EQ(pool.CountLeft(), 0u);
    EXPECT_EQ(pool.CountSpawned(), 1u);
    EXPECT_TRUE(pool.Empty());
}

TEST_F(PoolTest, CopiesDestroyedElsewhereAreNotHandedOut) {
    Pool<> pool(crate, 2, false);
    // The copy is destroyed without going through the pool. The first spawn has to pass over it
    // and give the other one; the second finds none left, and growth is off.
    engine::Object::DestroyImmediate(&pool.DespawnedParent()->GetChild(0)->sceneObject());
    EXPECT_NE(pool.Spawn({}, Quaternion()), nullptr);
    EXPECT_EQ(pool.Spawn({}, Quaternion()), nullptr);
}

TEST_F(PoolTest, MissingTemplateIsAClearError) {
    EXPECT_THROW(Pool<>(nullptr, 1, true), std::invalid_argument);
    Pool<> pool(crate, 1, true);
    engine::Object::DestroyImmediate(crate);
    engine::LogCapture log;
    // The one prepared copy is used up here without needing the template. The next spawn would
    // have to grow the pool from the destroyed template, so it logs the error and returns null.
    pool.Spawn({}, Quaternion());
    EXPECT_EQ(pool.Spawn({}, Quaternion()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "template is destroyed"), 1u);
}

TEST_F(PoolTest, ComponentPoolNotifiesPoolableCopies) {
    auto* original = crate->AddComponent<PoolTestTypes::Poolable>();
    Pool<PoolTestTypes::Poolable> pool(original, 2, true);
    PoolTestTypes::Poolable* copy = pool.Spawn({}, Quaternion());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    // Putting a new copy away already counts as a despawn, so the count is 1 before any return,
    // and the Despawn below makes it 2.
    EXPECT_EQ(copy->despawned, 1) << "each new copy is told it is inactive";
    EXPECT_EQ(copy->spawned, 1);
    pool.Despawn(copy);
    EXPECT_EQ(copy->despawned, 2);
    EXPECT_EQ(copy->created, 0) << "OnCreate is never called by the pool";
    EXPECT_EQ(original->spawned + original->despawned, 0);
}

TEST_F(PoolTest, ComponentPoolOfAPlainComponentCopiesItsObject) {
    auto* original = crate->AddComponent<PoolTestTypes::Plain>();
    // Plain does not implement IPoolable, so a component pool has to work without notifications
    // too.
    Pool<PoolTestTypes::Plain> pool(original, 1, false);
    PoolTestTypes::Plain* copy = pool.Spawn({4, 0, 0}, Quaternion());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sceneObject().name(), "Crate");
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{4, 0, 0}));
}

}  // namespace
