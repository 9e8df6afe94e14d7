/*
 * Runs a particle effect in fixed 0.1 s frames and checks its emission rate, lifetime, capacity
 * limit and handling of a bad capacity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"
#include "engine/ui/UIParticles.h"

using namespace engine;

namespace {

class UIParticlesRun : public ::testing::Test {
protected:
    UIParticles* Make(int maxParticles) {
        SceneObject* object = SceneObject::CreateUI("Sparkles");
        // The fields are set while the object is inactive, so activation already sees the chosen
        // capacity.
        object->SetActive(false);
        auto* effect = object->AddComponent<UIParticles>();
        effect->maxParticles = maxParticles;
        effect->lifetime = 0.45f;
        effect->speed = 100.0f;
        object->SetActive(true);
        return effect;
    }
    Simulation simulation{0.1};
};

TEST_F(UIParticlesRun, EmitsAtItsRateAndRetiresAfterTheLifetimeEvenWhenPaused) {
    UIParticles* effect = Make(100);
    effect->rate = 10.0f;
    Time::SetTimeScale(0.0f);
    simulation.RunFrames(3);
    EXPECT_EQ(effect->particles().size(), 3u) << "one per 0.1 s frame at rate 10, on unscaled time";
    effect->rate = 0.0f;
    simulation.RunFrames(2);
    ASSERT_EQ(effect->particles().size(), 3u);
    const auto& oldest = effect->particles().front();
    // The oldest particle appears during the first frame at age 0, so after five frames it is 0.4
    // s old. The sixth takes it to 0.5 s, past the 0.45 s lifetime, and the next two frames retire
    // the others.
    EXPECT_NEAR(std::hypot(oldest.position.x, oldest.position.y), 40.0f, 1e-3f) << "0.4 s at 100 units/s";
    EXPECT_NEAR(oldest.alpha, 1.0f - 0.4f / 0.45f, 1e-4f);
    simulation.RunFrames(1);
    EXPECT_EQ(effect->particles().size(), 2u);
    simulation.RunFrames(2);
    EXPECT_TRUE(effect->particles().empty());
}

TEST_F(UIParticlesRun, NeverExceedsItsBufferNorGrowsIt) {
    UIParticles* effect = Make(5);
    const auto* before = effect->particles().data();
    effect->Burst(20);
    EXPECT_EQ(effect->particles().size(), 5u);
    // An unchanged data pointer shows that the burst of 20 was cut to 5 without reallocating.
    EXPECT_EQ(effect->particles().data(), before);
}

TEST_F(UIParticlesRun, NegativeCapacityIsReportedAndEmitsNothing) {
    // The capture must exist before Make, or an error logged during activation would be missed.
    LogCapture log;
    UIParticles* effect = Make(-3);
    effect->Burst(4);
    EXPECT_TRUE(effect->particles().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "UIParticles on \"Sparkles\": maxParticles must not be negative"), 1u);
}

}  // namespace
