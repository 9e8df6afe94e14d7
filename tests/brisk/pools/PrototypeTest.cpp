/*
 * Takes a template object through its pooling life cycle: cloning, returning clones, reusing them
 * and destroying the template. The fixture places the coin and runs one frame, so its tests begin
 * with a template that has already hidden itself. They then call Instantiate and ReturnToPool and
 * read the outcome from active flags, transforms and PooledCount. Tests that destroy an object run
 * a frame before they look at a Ref to it. The UI test at the end has its own simulation and
 * clones a template that has not run a frame.
 */
#include <gtest/gtest.h>

#include "brisk/pools/Prototype.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"

namespace {

using BriskKit::Prototype;
using engine::SceneObject;
using engine::Vector3;

/// A template "Coin" under a parent, started (so hidden) by one frame.
class PrototypeTest : public ::testing::Test {
protected:
    PrototypeTest() {
        coin->transform().SetParent(&parent->transform());
        coin->transform().SetLocalPosition({1, 2, 3});
        coin->transform().SetLocalScale({2, 2, 2});
        simulation.RunFrames(1);
    }

    // Members initialise in declaration order: the simulation exists before any scene object is
    // created, and the coin exists before the component is added to it.
    engine::Simulation simulation;
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* coin = SceneObject::Create("Coin");
    Prototype* prototype = coin->AddComponent<Prototype>();
};

TEST_F(PrototypeTest, TemplateHidesItselfAndClonesAreActiveCopiesBesideIt) {
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(prototype->isOriginalPrototype());

    Prototype* clone = prototype->Instantiate<Prototype>();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, prototype);
    EXPECT_TRUE(clone->sceneObject().activeSelf());
    EXPECT_FALSE(clone->isOriginalPrototype());
    EXPECT_EQ(clone->originalPrototype(), prototype);
    EXPECT_EQ(clone->transform().parent(), &parent->transform());
    EXPECT_EQ(clone->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(clone->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(clone->GetOriginal<Prototype>(), prototype);
    EXPECT_EQ(prototype->GetOriginal<Prototype>(), prototype);

    // The template went inactive in its first frame, so a clone that followed the same path would
    // be inactive after these two.
    simulation.RunFrames(2);
    EXPECT_TRUE(clone->sceneObject().activeSelf()) << "a clone does not hide itself when it starts";
}

TEST_F(PrototypeTest, ReturnedClonesAreReusedMostRecentFirstWithTheirLastTransform) {
    Prototype* first = prototype->Instantiate<Prototype>();
    Prototype* second = prototype->Instantiate<Prototype>();
    int returned = 0;
    // Only the first clone has this listener, so the count stays at 1 although two clones go back.
    first->OnReturnToPool.AddListener([&] { ++returned; });
    first->transform().SetLocalPosition({9, 9, 9});

    // The pool hands out the last one in first. Returning second and then first makes the next two
    // Instantiate calls yield first and then second.
    second->ReturnToPool();
    first->ReturnToPool();
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_EQ(prototype->PooledCount(), 2u);

    Prototype* reused = prototype->Instantiate<Prototype>();
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(reused->sceneObject().activeSelf());
    EXPECT_EQ(reused->transform().localPosition(), (Vector3{9, 9, 9})) << "the transform is not reset";
    EXPECT_EQ(prototype->Instantiate<Prototype>(), second);
}

TEST_F(PrototypeTest, ReturningTheTemplateItselfLogsAndDestroysIt) {
    engine::LogCapture log;
    // The Ref turns false once its object is destroyed, which the raw coin pointer could not show.
    engine::Ref<SceneObject> watched = coin;
    prototype->ReturnToPool();
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Can't return to pool because the original prototype doesn't exist. Is this prototype the "
                        "original?"),
              1u);
    simulation.RunFrames(1);
    EXPECT_FALSE(watched);
}

TEST_F(PrototypeTest, AClonesOwnCloneReturnedToItIsPooledWithAnError) {
    Prototype* clone = prototype->Instantiate<Prototype>();
    clone->sceneObject().SetName("Coin A");
    // Cloning a clone makes that clone the original of the new one, so the return below goes to
    // the pool of Coin A and not to that of the template.
    Prototype* grandClone = clone->Instantiate<Prototype>();
    ASSERT_NE(grandClone, nullptr);
    grandClone->sceneObject().SetName("Coin B");
    engine::LogCapture log;
    grandClone->ReturnToPool();
    EXPECT_TRUE(log.Contains("Adding Coin B to prototype pool of Coin A but this appears to be an instance itself?"));
    EXPECT_EQ(clone->PooledCount(), 1u);
    EXPECT_FALSE(grandClone->sceneObject().activeSelf());
}

TEST_F(PrototypeTest, DestroyingTheTemplateDestroysOnlyThePooledClones) {
    // One clone stays in use and the other is pooled, so the two Refs tell apart what the
    // template's destruction takes with it.
    engine::Ref<Prototype> out = prototype->Instantiate<Prototype>();
    engine::Ref<Prototype> kept = prototype->Instantiate<Prototype>();
    kept->ReturnToPool();
    engine::Object::Destroy(coin);
    simulation.RunFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(out);

    // The capture starts only now, so the count of 1 covers this return alone.
    engine::LogCapture log;
    out->ReturnToPool();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "original prototype doesn't exist"), 1u)
        << "a clone whose template is gone cannot be pooled";
}

TEST(PrototypeUiTest, ClonesOfAUiTemplateCopyItsRectangle) {
    engine::Simulation simulation;
    SceneObject* canvas = SceneObject::CreateUI("Canvas");
    SceneObject* badge = SceneObject::CreateUI("Badge");
    badge->transform().SetParent(&canvas->transform());
    auto& rect = dynamic_cast<engine::RectTransform&>(badge->transform());
    rect.SetAnchorMin({0.1f, 0.2f});
    rect.SetAnchorMax({0.8f, 0.9f});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({30, 40});
    auto* prototype = badge->AddComponent<Prototype>();

    Prototype* clone = prototype->Instantiate<Prototype>();
    ASSERT_NE(clone, nullptr);
    // The cast to a reference throws if the clone was given a plain transform instead of a
    // rectangle.
    auto& cloneRect = dynamic_cast<engine::RectTransform&>(clone->transform());
    EXPECT_EQ(cloneRect.anchorMin(), (engine::Vector2{0.1f, 0.2f}));
    EXPECT_EQ(cloneRect.anchorMax(), (engine::Vector2{0.8f, 0.9f}));
    EXPECT_EQ(cloneRect.pivot(), (engine::Vector2{0, 1}));
    EXPECT_EQ(cloneRect.sizeDelta(), (engine::Vector2{30, 40}));
    EXPECT_EQ(clone->transform().parent(), &canvas->transform());
}

}  // namespace
