// What a load leaves switched off makes its room at the load: waking it in play later allocates
// nothing (trail rings, particle buffers, the lists of enabled trails, particle systems, canvases
// and raycasters, the lifecycle's start and per-frame lists).
#include <gtest/gtest.h>

#include <vector>

#include "../routines/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/render/EnabledList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

using Asleep = Lifecycle::DeferAwake::Asleep;

/// Counts its preparations and awakenings, and updates every frame (so it joins the per-frame list).
struct PrepareProbe : Behaviour {
    int prepared = 0;
    int awakened = 0;
    void PrepareWake() override { ++prepared; }
    void Awake() override { ++awakened; }
    void Update() override {}
};

class PreparedWakeTest : public ::testing::Test {
protected:
    /// `count` objects, each with a trail, a particle system, a canvas with a raycaster and a probe,
    /// made under a deferral of kind `asleep` and switched off: the first half attached to an object
    /// already off, the second half held back and switched off before the deferral ends.
    std::vector<SceneObject*> Build(int count, Asleep asleep) {
        std::vector<SceneObject*> made;
        const Lifecycle::DeferAwake deferral(asleep);
        for (int i = 0; i < count; ++i) {
            SceneObject* object = SceneObject::CreateUI("Hidden");
            const bool offFirst = i < count / 2;
            if (offFirst) object->SetActive(false);
            object->AddComponent<TrailRenderer>()->maxPoints = 256;
            object->AddComponent<ParticleSystem>()->maxParticles = 128;
            object->AddComponent<Canvas>();
            object->AddComponent<GraphicRaycaster>();
            object->AddComponent<PrepareProbe>();
            if (!offFirst) object->SetActive(false);
            made.push_back(object);
        }
        return made;
    }

    /// Allocations made by switching `objects` on and running a frame.
    std::size_t WakeAllocations(const std::vector<SceneObject*>& objects) {
        const std::size_t before = testing::AllocationCount();
        for (SceneObject* object : objects) object->SetActive(true);
        sim.RunFrames(1);
        return testing::AllocationCount() - before;
    }

    Simulation sim;
};

TEST_F(PreparedWakeTest, APreparingDeferralPreparesWhatItLeavesSwitchedOffOnceAndAwakensNothing) {
    const std::vector<SceneObject*> left = Build(2, Asleep::Left);
    const std::vector<SceneObject*> prepared = Build(2, Asleep::Prepared);
    for (SceneObject* object : left) EXPECT_EQ(object->GetComponent<PrepareProbe>()->prepared, 0);
    for (SceneObject* object : prepared) {
        const PrepareProbe& probe = *object->GetComponent<PrepareProbe>();
        EXPECT_EQ(probe.prepared, 1) << "attached switched off, or switched off before its turn";
        EXPECT_EQ(probe.awakened, 0);
        EXPECT_EQ(object->GetComponent<TrailRenderer>()->capacity(), 0u) << "the ring is sized at Awake";
    }
    WakeAllocations(prepared);
    for (SceneObject* object : prepared) {
        const PrepareProbe& probe = *object->GetComponent<PrepareProbe>();
        EXPECT_EQ(probe.awakened, 1);
        EXPECT_EQ(probe.prepared, 1) << "waking prepares nothing again";
        EXPECT_EQ(object->GetComponent<TrailRenderer>()->capacity(), 256u);
    }
    EXPECT_GE(Lifecycle::listSize(FrameHook::Update), prepared.size());

    // What is awake and running under a preparing deferral is not prepared.
    SceneObject* running = SceneObject::Create("Running");
    {
        const Lifecycle::DeferAwake deferral(Asleep::Prepared);
        running->AddComponent<PrepareProbe>();
    }
    EXPECT_EQ(running->GetComponent<PrepareProbe>()->prepared, 0);
    EXPECT_EQ(running->GetComponent<PrepareProbe>()->awakened, 1);
}

TEST_F(PreparedWakeTest, WakingWhatALoadPreparedAllocatesNothing) {
    if (!testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    // One of each woken and run first, so that what any first frame makes is made.
    WakeAllocations(Build(1, Asleep::Prepared));
    // More than came before: every list must grow past what it held.
    EXPECT_GT(WakeAllocations(Build(8, Asleep::Left)), 0u) << "unprepared, the same wake allocates";
    EXPECT_EQ(WakeAllocations(Build(32, Asleep::Prepared)), 0u);
}

// A menu prepared at start-up may be shown for the first time after a level's items of its kind
// came and went and the list forgot what it expected: the list's own room takes it.
TEST(EnabledListRoom, AListTakesItsRoomOfItemsWithoutGrowing) {
    if (!testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    struct Item {};
    using List = EnabledList<Item>;
    std::vector<Item> items(List::kRoom);
    EXPECT_TRUE(List::All().empty()) << "the list is made, with its room, at its first use";
    const std::size_t before = testing::AllocationCount();
    for (Item& item : items) List::Add(&item);
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
    EXPECT_EQ(List::All().size(), List::kRoom);
    for (Item& item : items) List::Remove(&item);
    EXPECT_TRUE(List::All().empty());
}

}  // namespace
}  // namespace engine
