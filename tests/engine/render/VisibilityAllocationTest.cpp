/*
 * Runs 200 cubes through the views of two cameras twice and requires the second run to allocate
 * nothing. The first run lets buffers grow to their working size.
 */
#include "../routines/AllocationCounter.h"
#include "VisibilityTestSupport.h"

#include <vector>

namespace engine::rendertest {
namespace {

TEST_F(VisibilityTest, WarmPassesDoNotAllocate) {
    // The count means something only while the counting operator new is the one in use.
    if (!testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    SceneObject::Create("Side")->AddComponent<Camera>()->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 200; ++i)
        cubes.push_back(Cube({static_cast<float>(i % 20) - 10.0f, 0.0f, 5.0f + static_cast<float>(i / 20)}));
    // Every cube sweeps in and out of both views, so hooks fire in both directions.
    const auto sweep = [&] {
        // Thirty units out and thirty back return each cube to its start, so both sweeps do the
        // same work.
        for (int frame = 0; frame < 60; ++frame) {
            for (MeshRenderer* cube : cubes) cube->transform().Translate({frame < 30 ? 1.0f : -1.0f, 0.0f, 0.0f}, true);
            sim.RunFrames(1);
        }
    };
    sweep();
    // Read before the allocation count, so the measured span covers the sweep alone.
    const int changesBefore = RecorderOf(*cubes.front()).becameVisible + RecorderOf(*cubes.front()).becameInvisible;
    const std::size_t before = testing::AllocationCount();
    sweep();
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
    EXPECT_GT(RecorderOf(*cubes.front()).becameVisible + RecorderOf(*cubes.front()).becameInvisible, changesBefore)
        << "the measured frames did change visibility";
}

}  // namespace
}  // namespace engine::rendertest
