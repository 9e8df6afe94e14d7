/*
 * Checks a pool that lends out copies of a template object and takes them back. Instantiate uses a
 * queued copy if there is one and makes a new one otherwise; Destroy puts a copy back at once or
 * after a delay, inactive and under the holder of its template. InUseCount and PooledCount follow
 * each copy between the two states. A template may be given as the object or as a component on it,
 * and both lead to the same pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/patterns/ObjectPooler.h"

namespace PoolerTests {

using TarvoTools::Core::DesignPatterns::ObjectPooler;
using engine::Vector3;

struct Bullet : engine::Behaviour {};

}  // namespace PoolerTests

ENGINE_REGISTER_TYPE(PoolerTests::Bullet) { type.Base<engine::Behaviour>(); }

namespace PoolerTests {

class ObjectPoolerTest : public ::testing::Test {
protected:
    engine::Simulation sim;
    Bullet* source = engine::SceneObject::Create("Bullet")->AddComponent<Bullet>();
    // Reads source, so it must stay declared after it; the simulation comes before both.
    engine::SceneObject* template_ = &source->sceneObject();

    // The holder carries the name of its template, which is how it is found below the pooler.
    engine::Transform* Holder() { return ObjectPooler::Instance()->transform().Find("Bullet"); }
};

TEST_F(ObjectPoolerTest, PoolerSurvivesLoadsAndHoldsOneHolderPerTemplate) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    EXPECT_EQ(pooler->sceneObject().name(), "PoolParty (Singleton)");
    EXPECT_TRUE(pooler->sceneObject().scene()->isPersistent());
    EXPECT_EQ(ObjectPooler::Instance(), pooler);

    ObjectPooler::CreatePool(template_);
    ObjectPooler::CreatePool(template_);
    EXPECT_EQ(pooler->transform().childCount(), 1u) << "a pool that exists is kept";
    EXPECT_NE(Holder(), nullptr);
}

TEST_F(ObjectPoolerTest, SetPoolSizeGrowsThePoolWithNumberedInactiveCopies) {
    ObjectPooler::SetPoolSize(source, 2);
    // The size is added to what the pool has: 2 and then 1 give 3 copies. Going through the object
    // here and the component above also shows that both reach one pool.
    ObjectPooler::SetPoolSize(template_, 1);
    EXPECT_EQ(ObjectPooler::PooledCount(template_), 3u);
    ASSERT_EQ(Holder()->childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::SceneObject& copy = Holder()->GetChild(i)->sceneObject();
        // Numbers start at 1 while child positions start at 0, so child 0 is named [1] Bullet.
        EXPECT_EQ(copy.name(), "[" + std::to_string(i + 1) + "] Bullet");
        EXPECT_FALSE(copy.activeSelf());
    }
}

TEST_F(ObjectPoolerTest, InstantiateHandsOutQueuedCopiesFirstThenNewOnes) {
    ObjectPooler::SetPoolSize(template_, 1);
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    Bullet* queued = ObjectPooler::Instantiate(source, Vector3(1, 2, 3), engine::Quaternion::identity(),
                                               &parent->transform());
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->sceneObject().name(), "[1] Bullet");
    EXPECT_TRUE(queued->sceneObject().activeSelf());
    EXPECT_EQ(queued->transform().parent(), &parent->transform());
    EXPECT_EQ(queued->transform().position(), Vector3(1, 2, 3));

    Bullet* fresh = ObjectPooler::Instantiate(source);
    EXPECT_EQ(fresh->sceneObject().name(), "[2] Bullet") << "one handed out + none queued + 1";
    EXPECT_EQ(ObjectPooler::InUseCount(template_), 2u);
    // Only waiting copies count as pooled; the two handed out are no longer in the queue.
    EXPECT_EQ(ObjectPooler::PooledCount(template_), 0u);
}

TEST_F(ObjectPoolerTest, DestroyReturnsACopyToItsQueueUnderTheHolder) {
    Bullet* copy = ObjectPooler::Instantiate(source, nullptr);
    // The copy is switched off and not deleted, so the pointer stays usable in the checks below.
    ObjectPooler::Destroy(copy);
    EXPECT_FALSE(copy->sceneObject().activeSelf());
    EXPECT_EQ(copy->transform().parent(), Holder());
    EXPECT_EQ(ObjectPooler::InUseCount(template_), 0u);
    EXPECT_EQ(ObjectPooler::Instantiate(source), copy) << "reused, keeping its name";
    EXPECT_EQ(copy->sceneObject().name(), "[1] Bullet");
}

TEST_F(ObjectPoolerTest, DestroyOfNothingOrOfAStrangerIsLogged) {
    engine::LogCapture log;
    // The cast gives the null pointer a type, which selects the overload for scene objects.
    ObjectPooler::Destroy(static_cast<engine::SceneObject*>(nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "The object you want to destroy is null"), 1u);

    // An object that no pool made is really destroyed, so a Ref is needed to ask about it after
    // the frame.
    const engine::Ref<engine::SceneObject> stranger(engine::SceneObject::Create("Stranger"));
    ObjectPooler::Destroy(stranger.Get());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Stranger"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not found"), 1u);
    sim.RunFrames(1);
    EXPECT_FALSE(stranger) << "destroyed for good";
}

TEST_F(ObjectPoolerTest, DelayedReturnWaitsScaledTimeAndTheLatestDelayWins) {
    Bullet* copy = ObjectPooler::Instantiate(source);
    ObjectPooler::Destroy(copy, 0.5f);
    ObjectPooler::Destroy(copy, 1.0f);
    // By 0.75 seconds the first delay of 0.5 would have run out but the second of 1.0 has not. The
    // next half second brings the total to 1.25 and passes it.
    sim.RunSeconds(0.75);
    EXPECT_TRUE(copy->sceneObject().activeSelf()) << "the first delay was replaced";
    sim.RunSeconds(0.5);
    EXPECT_FALSE(copy->sceneObject().activeSelf());
    EXPECT_EQ(ObjectPooler::PooledCount(template_), 1u);
}

TEST_F(ObjectPoolerTest, ImmediateReturnCancelsThePendingDelayedOne) {
    Bullet* copy = ObjectPooler::Instantiate(source);
    ObjectPooler::Destroy(copy, 0.2f);
    ObjectPooler::Destroy(copy);
    // The same copy is lent out again while the old delay of 0.2 seconds would still be running.
    // If that delay survived, it would take the copy from its new user within the 0.5 seconds run
    // below.
    Bullet* again = ObjectPooler::Instantiate(source);
    ASSERT_EQ(again, copy);
    engine::LogCapture log;
    sim.RunSeconds(0.5);
    EXPECT_TRUE(again->sceneObject().activeSelf()) << "the cancelled return must not take it back";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ObjectPoolerTest, ReleaseReturnsTheMostRecentlyHandedOutFirst) {
    Bullet* first = ObjectPooler::Instantiate(source);
    Bullet* second = ObjectPooler::Instantiate(source);
    // Returning runs from newest to oldest, but the queue hands out its oldest entry first. The
    // order second, first therefore comes out unchanged.
    ObjectPooler::ReleasePoolObjects(source);
    EXPECT_EQ(ObjectPooler::InUseCount(template_), 0u);
    EXPECT_EQ(ObjectPooler::Instantiate(source), second) << "queued first, so handed out first";
    EXPECT_EQ(ObjectPooler::Instantiate(source), first);

    // Has the same component type as the bullets but is another template, so it gets a pool of its
    // own.
    Bullet* other = engine::SceneObject::Create("Shell")->AddComponent<Bullet>();
    Bullet* shell = ObjectPooler::Instantiate(other);
    // Two bullets and one shell are in use here, so the call has to empty more than one pool.
    ObjectPooler::ReleaseAllPoolsObjects();
    EXPECT_FALSE(shell->sceneObject().activeSelf());
    EXPECT_EQ(ObjectPooler::InUseCount(template_), 0u);
}

}  // namespace PoolerTests
