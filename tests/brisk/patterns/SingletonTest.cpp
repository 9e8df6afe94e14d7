/*
 * Tests a singleton component whose newest instance replaces the older one. Radio counts
 * OnInstantiate calls per instance and records OnUninstantiate in a static list, which can still
 * be read once the instance is gone. SetUp clears that list, so no test sees entries from an
 * earlier one. Destruction is carried out when a frame runs, so several tests run one frame before
 * they look at what survived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisk/patterns/Singleton.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"

namespace BriskSingletonTest {

/// Counts its hooks and notes, at `OnUninstantiate`, whether its scene object was still there.
class Radio : public BriskKit::DesignPatterns::Singleton<Radio> {
public:
    int instantiated = 0;
    static inline std::vector<std::string> uninstantiated;

protected:
    void OnInstantiate() override { ++instantiated; }
    void OnUninstantiate() override {
        // destroyPending() is true once destruction has been requested, so the text shows whether
        // the hook ran before or after that request.
        uninstantiated.push_back(sceneObject().destroyPending() ? "object already going" : "object alive");
    }
};

namespace {

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Radio::uninstantiated.clear(); }
    engine::Simulation sim;
};

TEST_F(SingletonTest, NewestComponentReplacesTheOlderOneAndKeepsItsSceneObject) {
    engine::SceneObject* firstObject = engine::SceneObject::Create("First");
    Radio* first = firstObject->AddComponent<Radio>();
    ASSERT_EQ(Radio::Instance(), first);

    Radio* second = engine::SceneObject::Create("Second")->AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), second);
    EXPECT_EQ(second->instantiated, 1);
    EXPECT_EQ(first->instantiated, 1);

    engine::Ref<Radio> firstRef(first);
    engine::Ref<engine::SceneObject> firstObjectRef(firstObject);
    // Instance() changed at once, but the replaced component is removed only when this frame runs.
    // Its removal must not clear the instance, which is second by now.
    sim.RunFrames(1);
    EXPECT_FALSE(firstRef) << "the replaced component is destroyed";
    EXPECT_TRUE(firstObjectRef) << "its scene object stays";
    EXPECT_EQ(Radio::Instance(), second) << "destroying the replaced one keeps the current one";
    EXPECT_TRUE(Radio::IsInstantiated());
}

TEST_F(SingletonTest, DestroyingTheCurrentInstanceClearsIt) {
    Radio* radio = engine::SceneObject::Create("Radio")->AddComponent<Radio>();
    engine::Object::Destroy(radio);
    sim.RunFrames(1);
    EXPECT_EQ(Radio::Instance(), nullptr);
    EXPECT_FALSE(Radio::IsInstantiated());
}

TEST_F(SingletonTest, InstantiateCreatesANamedObjectOnlyWhenThereIsNoInstance) {
    Radio::Instantiate();
    Radio* made = Radio::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "BriskSingletonTest::Radio");
    EXPECT_EQ(made->instantiated, 1);

    engine::SceneObject* other = engine::SceneObject::Create("Other");
    Radio::Instantiate(other);
    EXPECT_EQ(Radio::Instance(), made);
    EXPECT_EQ(other->GetComponent<Radio>(), nullptr) << "an existing instance means nothing is created";
}

TEST_F(SingletonTest, InstantiateOnAGivenObjectAddsTheComponentThere) {
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    Radio::Instantiate(holder);
    EXPECT_EQ(Radio::Instance(), holder->GetComponent<Radio>());
    EXPECT_NE(Radio::Instance(), nullptr);
}

TEST_F(SingletonTest, UninstantiateCallsTheHookFirstThenDestroysTheSceneObject) {
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    holder->AddComponent<Radio>();
    engine::Ref<engine::SceneObject> holderRef(holder);

    Radio::Uninstantiate();
    // The hook runs inside the call, before the object is marked for destruction, and the instance
    // is cleared at once. The object itself goes with the next frame.
    EXPECT_EQ(Radio::uninstantiated, (std::vector<std::string>{"object alive"}));
    EXPECT_FALSE(Radio::IsInstantiated());
    sim.RunFrames(1);
    EXPECT_FALSE(holderRef);

    Radio::Uninstantiate();
    EXPECT_EQ(Radio::uninstantiated.size(), 1u) << "without an instance nothing happens";
}

TEST_F(SingletonTest, ANewInstanceMadeRightAfterUninstantiateSurvivesTheOldOnesDestruction) {
    engine::SceneObject::Create("Old")->AddComponent<Radio>();
    Radio::Uninstantiate();
    // The old object is still waiting for its destruction here. When the frame removes it, its
    // cleanup may clear the instance only if that is still itself, or the fresh one would be lost.
    Radio::Instantiate();
    Radio* fresh = Radio::Instance();
    sim.RunFrames(1);
    EXPECT_EQ(Radio::Instance(), fresh);
}

}  // namespace
}  // namespace BriskSingletonTest
