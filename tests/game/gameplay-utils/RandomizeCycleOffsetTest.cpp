/*
 * Checks that each animator gets its own random "CycleOffset" between 0 and 1 in the first frame
 * rather than on creation, and that a missing animator is logged as an error.
 */
#include "SceneryFixture.h"
#include "engine/core/Log.h"
#include "gameplay-utils/RandomizeCycleOffset.h"

namespace Utils::testing {
namespace {

TEST_F(SceneryFixture, CycleOffsetIsDrawnOnTheFirstFrameForEachCopy) {
    engine::Animator* first = nullptr;
    engine::Animator* second = nullptr;
    // Looping over the addresses of the pointers lets one body build both walkers and still fill
    // `first` and `second`.
    for (engine::Animator** animator : {&first, &second}) {
        engine::SceneObject* object = engine::SceneObject::Create("Walker");
        *animator = Animated(*object);
        object->AddComponent<RandomizeCycleOffset>()->animator = *animator;
    }
    EXPECT_EQ(first->GetFloat("CycleOffset"), 0.0f) << "not when created";
    sim.RunFrames(1);
    for (engine::Animator* animator : {first, second}) {
        EXPECT_GE(animator->GetFloat("CycleOffset"), 0.0f);
        EXPECT_LE(animator->GetFloat("CycleOffset"), 1.0f);
    }
    EXPECT_NE(first->GetFloat("CycleOffset"), second->GetFloat("CycleOffset")) << "copies run out of step";
}

TEST_F(SceneryFixture, CycleOffsetWithoutAnAnimatorIsReported) {
    engine::LogCapture log;
    // The animator field is never assigned, and the error must name the object so that it can be
    // found in a scene.
    engine::SceneObject::Create("Walker")->AddComponent<RandomizeCycleOffset>();
    sim.RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "RandomizeCycleOffset on \"Walker\": no animator"), 1u);
}

}  // namespace
}  // namespace Utils::testing
