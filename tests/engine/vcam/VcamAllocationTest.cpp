/*
 * Shows three kinds of rig in turn through the brain, twice over, and counts heap allocations in
 * the second pass, which must be zero. The first pass pays for one-time work, so the count covers
 * only what a blend or a settled shot costs on every frame.
 */
#include <initializer_list>

#include "../routines/AllocationCounter.h"
#include "VcamTestSupport.h"
#include "engine/vcam/ClearShot.h"
#include "engine/vcam/FreeLook.h"
#include "engine/vcam/MixingCamera.h"

namespace engine::vcamtest {
namespace {

TEST_F(VcamTest, WarmFramesWithBlendsAndRigsDoNotAllocate) {
    // Without the counting operator new the total would never move and the test would pass on
    // nothing, so it skips instead.
    if (!testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    Transform* target = &SceneObject::Create("Target")->transform();
    auto* orbit = SceneObject::Create("Orbit")->AddComponent<vcam::FreeLook>();
    orbit->Follow = target;
    auto* clearShot = SceneObject::Create("Clear")->AddComponent<vcam::ClearShot>();
    clearShot->LookAt = target;
    Still("ShotA", {0.0f, 0.0f, -10.0f}, 1, &clearShot->transform());
    Still("ShotB", {10.0f, 0.0f, 0.0f}, 2, &clearShot->transform());
    auto* mixer = SceneObject::Create("Mix")->AddComponent<vcam::MixingCamera>();
    Still("MixA", {0.0f, 5.0f, 0.0f}, 1, &mixer->transform());
    Still("MixB", {5.0f, 5.0f, 0.0f}, 1, &mixer->transform());
    BlendBy(vcam::BlendStyle::EaseInOut, 0.2f);
    int priority = 100;
    // Every rig in turn is blended into and shown, the target moving all the while.
    const auto showEachInTurn = [&] {
        for (vcam::VirtualCameraBase* live : std::initializer_list<vcam::VirtualCameraBase*>{orbit, clearShot, mixer}) {
            // Rises to 101, 102 and 103 while warming and 104 to 106 while measured, so the rig
            // whose turn it is outranks the others.
            live->priority = ++priority;
            // Twenty frames last about 0.33 s, longer than the 0.2 s blend, so each turn covers
            // both blending and holding still.
            for (int frame = 0; frame < 20; ++frame) {
                target->Translate({0.1f, 0.0f, 0.05f}, true);
                sim.RunFrames(1);
            }
        }
    };
    showEachInTurn();  // warm: each rig reads its children the first time it is shown
    const std::size_t before = testing::AllocationCount();
    showEachInTurn();
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace engine::vcamtest
