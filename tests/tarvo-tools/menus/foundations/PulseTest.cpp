/*
 * Checks the looping fade and scale of a pulse, and the extra rocking loop that its rotating
 * variant adds. MakePulse wires an inactive object and activates it last, so the loops start from
 * the configured deltas and a test can read the starting pose before any frame runs. The breath
 * takes 60 frames for a full cycle and the rocking 120, and the expected values at each step
 * follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WidgetFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/menus/foundations/Pulse.h"
#include "tarvo-tools/menus/foundations/PulseRotation.h"

namespace WidgetTests {
namespace {

using TarvoTools::Menus::Pulse;
using TarvoTools::Menus::PulseRotation;

/// An element whose opacity group dips by 0.4 and scale by 0.2 once a second.
class PulseTest : public WidgetTest {
protected:
    template <class T = Pulse>
    T* MakePulse(bool randomStart = false, float rotationDelta = 0.0f) {
        engine::SceneObject* object = MakeBox("Glow", {0.0f, 0.0f}, {100.0f, 100.0f});
        auto* pulse = object->AddComponent<T>();
        pulse->canvasGroup = object->AddComponent<engine::CanvasGroup>();
        pulse->transform = &object->transform();
        pulse->fadeDelta = 0.4f;
        pulse->scaleDelta = 0.2f;
        pulse->randomStart = randomStart;
        // The assignment is compiled only for PulseRotation; for a plain Pulse the `rotationDelta`
        // argument is ignored.
        if constexpr (std::is_same_v<T, PulseRotation>) pulse->rotationDelta = rotationDelta;
        object->SetActive(true);
        return pulse;
    }
    static float Alpha(const Pulse& pulse) { return pulse.canvasGroup->alpha; }
    static float Scale(const Pulse& pulse) { return pulse.transform->localScale().x; }
};

TEST_F(PulseTest, BreathesBetweenItsLowPointAndFullForever) {
    Pulse* pulse = MakePulse();
    // Activation alone puts the element at its low point: 1 − 0.4 = 0.6 for alpha and 1 − 0.2 =
    // 0.8 for scale.
    EXPECT_FLOAT_EQ(Alpha(*pulse), 0.6f);
    EXPECT_FLOAT_EQ(Scale(*pulse), 0.8f);

    simulation.RunFrames(30);
    EXPECT_NEAR(Alpha(*pulse), 1.0f, 1e-3f);
    EXPECT_NEAR(Scale(*pulse), 1.0f, 1e-3f);
    simulation.RunFrames(30);
    EXPECT_NEAR(Alpha(*pulse), 0.6f, 1e-3f);
    EXPECT_NEAR(Scale(*pulse), 0.8f, 1e-3f);

    float low = 1.0f, high = 0.0f;
    // Five more full cycles, to show that the loop neither drifts out of its range nor ends.
    for (int frame = 0; frame < 300; ++frame) {
        simulation.RunFrames(1);
        low = std::min(low, Alpha(*pulse));
        high = std::max(high, Alpha(*pulse));
    }
    EXPECT_GE(low, 0.6f - 1e-4f);
    EXPECT_LE(high, 1.0f + 1e-4f);
    EXPECT_TRUE(pulse->Sequence().IsPlaying());
}

// No frame runs here, so the elapsed times come from the random jump alone. Half a second is the
// rising half of the breath.
TEST_F(PulseTest, RandomStartsLandWithinTheFirstHalfAndDiffer) {
    Pulse* first = MakePulse(true);
    Pulse* second = MakePulse(true);
    for (const Pulse* pulse : {first, second}) {
        EXPECT_GE(pulse->Sequence().Elapsed(), 0.0f);
        EXPECT_LE(pulse->Sequence().Elapsed(), 0.5f);
        // The pose matches the jumped-to time, not the low point.
        EXPECT_GE(Alpha(*pulse), 0.6f);
    }
    EXPECT_NE(first->Sequence().Elapsed(), second->Sequence().Elapsed());
}

TEST_F(PulseTest, DestroyingThePulseKillsItsLoops) {
    PulseRotation* pulse = MakePulse<PulseRotation>(false, 10.0f);
    // The handles are copied first, because `pulse` points to a destroyed object after the next
    // step, while a handle can still be asked whether its sequence is active.
    const engine::Sequence breath = pulse->Sequence();
    const engine::Sequence rocking = pulse->SequenceRotation();
    engine::Object::DestroyImmediate(pulse);
    EXPECT_FALSE(breath.IsActive());
    EXPECT_FALSE(rocking.IsActive());
}

// One swing from −10° to 10° takes 60 frames, so the angle is about 0° at frame 30, 10° at frame
// 60 and −10° again at frame 120. The first check comes after one frame, which moves the angle by
// less than the 0.1° tolerance.
TEST_F(PulseTest, PulseRotationRocksBetweenItsAmplitudesOverAWholeFrequency) {
    PulseRotation* pulse = MakePulse<PulseRotation>(false, 10.0f);
    simulation.RunFrames(1);
    EXPECT_NEAR(ZAngle(*pulse->transform), -10.0f, 0.1f);
    simulation.RunFrames(29);
    EXPECT_NEAR(ZAngle(*pulse->transform), 0.0f, 0.1f);
    simulation.RunFrames(30);
    EXPECT_NEAR(ZAngle(*pulse->transform), 10.0f, 0.1f);
    simulation.RunFrames(60);
    EXPECT_NEAR(ZAngle(*pulse->transform), -10.0f, 0.1f);
}

TEST_F(PulseTest, PulseRotationJumpsBothLoopsToTheSameRandomTime) {
    PulseRotation* pulse = MakePulse<PulseRotation>(true, 10.0f);
    EXPECT_FLOAT_EQ(pulse->Sequence().Elapsed(), pulse->SequenceRotation().Elapsed());
    EXPECT_GT(pulse->Sequence().Elapsed(), 0.0f);
}

}  // namespace
}  // namespace WidgetTests
