/*
 * Tests tweens that act on scene objects and components, and the limits of the system that runs
 * them. Shortcuts are created on a target, time is stepped, and the target's own properties are
 * read back. Further tests destroy or select targets while their tweens run, pass bad input, and
 * fill the slots for tweens and sequences until creation is refused. Error cases capture the log,
 * because a refused call answers with an inactive handle and a message.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

/// Stands in for the UI components the duck-typed shortcuts are made for.
class FadeTarget : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value) { alpha_ = value; }
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float value) { fill_ = value; }

private:
    // The tests start from these values: opacity falls from 1, while the fill rises from 0.
    float alpha_ = 1.0f;
    // Opaque black, so the colour channels rise from 0 and alpha has room to fall.
    Color color_{0.0f, 0.0f, 0.0f, 1.0f};
    float fill_ = 0.0f;
};

/// The same properties as plain fields, the way graphics and opacity groups expose them.
struct FieldFadeTarget : Component {
    // These have no getter or setter, so the shortcuts must read and write the members directly.
    float alpha = 1.0f;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

using TweenTargets = TweenTest;

TEST_F(TweenTargets, TransformShortcutsReachTheirEndValues) {
    SceneObject* object = SceneObject::Create("Moved");
    SceneObject* ui = SceneObject::CreateUI("Panel");
    Transform& transform = object->transform();
    // The cast relies on CreateUI giving the object a RectTransform.
    auto& rect = static_cast<RectTransform&>(ui->transform());
    Tweens::LocalMove(&transform, {1.0f, 2.0f, 3.0f}, 1.0f);
    Tweens::Scale(&transform, {2.0f, 2.0f, 2.0f}, 0.5f);
    // Linear, so that the half-time angle is a plain 45. The other shortcuts keep the default ease
    // and are checked only at their ends.
    Tweens::LocalRotate(&transform, {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens::AnchorPos(&rect, {40.0f, -20.0f}, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(transform.localEulerAngles().y, 45.0f, 1e-3f);
    // Now at 1.1, past the end of all four tweens.
    Step(0.6f);
    EXPECT_NEAR((transform.localPosition() - Vector3(1.0f, 2.0f, 3.0f)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(transform.localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(transform.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -20.0f);
}

// Three tweens run on one target at once, each on its own property. Fade drives the separate
// opacity and ColorTo the alpha inside the colour, so the two do not disturb each other.
TEST_F(TweenTargets, OpacityColourAndFillShortcutsUseTheTargetsAccessors) {
    auto* target = SceneObject::Create("Image")->AddComponent<FadeTarget>();
    Tweens::Fade(target, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ColorTo(target, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::FillAmount(target, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(target->alpha(), 0.5f);
    // Green goes from 0 to 0.5, so half time gives 0.25.
    EXPECT_FLOAT_EQ(target->color().g, 0.25f);
    EXPECT_FLOAT_EQ(target->color().a, 0.5f);
    EXPECT_FLOAT_EQ(target->fillAmount(), 0.5f);
}

TEST_F(TweenTargets, OpacityAndColourShortcutsAlsoDriveFields) {
    auto* target = SceneObject::Create("Group")->AddComponent<FieldFadeTarget>();
    Tweens::Fade(target, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ColorTo(target, Color(1.0f, 1.0f, 1.0f, 1.0f), 1.0f).SetEase(Ease::Linear);
    // A quarter of the way: opacity 1 - 0.25 = 0.75, and red 0.25.
    Step(0.25f);
    EXPECT_FLOAT_EQ(target->alpha, 0.75f);
    EXPECT_FLOAT_EQ(target->color.r, 0.25f);
}

// Both callbacks share one counter, so any call after the target's death would show, whichever
// callback it came from.
TEST_F(TweenTargets, DestroyedTargetKillsItsTweenWithoutCallbacks) {
    SceneObject* object = SceneObject::Create("Doomed");
    int calls = 0;
    Tween tween = Tweens::Move(&object->transform(), {5.0f, 0.0f, 0.0f}, 1.0f)
                      .OnUpdate([&] { ++calls; })
                      .OnComplete([&] { ++calls; });
    Step(0.1f);
    EXPECT_EQ(calls, 1);
    Object::DestroyImmediate(object);
    Step(0.1f);
    // Completing through the old handle must not touch the destroyed transform or fire a callback.
    tween.Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsActive());
}

// The dead child is passed over while its sibling plays on. The sequence keeps its timeline and
// still completes.
TEST_F(TweenTargets, SequenceSkipsANestedTweenWhoseTargetDied) {
    SceneObject* doomed = SceneObject::Create("Doomed");
    float value = 0.0f;
    bool done = false;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::Move(&doomed->transform(), {5.0f, 0.0f, 0.0f}, 1.0f))
        .Join(Linear(value, 1.0f, 1.0f))
        .OnComplete([&] { done = true; });
    Step(0.5f);
    Object::DestroyImmediate(doomed);
    Step(0.6f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTargets, KillByTargetStopsOnlyThatTargetsTweens) {
    SceneObject* first = SceneObject::Create("First");
    SceneObject* second = SceneObject::Create("Second");
    Tweens::Move(&first->transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    Tweens::Scale(&first->transform(), {2.0f, 2.0f, 2.0f}, 1.0f);
    Tween kept = Tweens::Move(&second->transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    // Tweens are matched by the transform they were created on. `true` completes them first, so
    // the object jumps to x = 1, and the return value counts the tweens killed.
    EXPECT_EQ(Tweens::Kill(&first->transform(), true), 2);
    EXPECT_FLOAT_EQ(first->transform().position().x, 1.0f);
    EXPECT_TRUE(kept.IsActive());
}

// Each refused creation gives an inactive handle and a single error, so a caller can go on using
// the result without a crash.
TEST_F(TweenTargets, BadInputIsRefusedWithAClearError) {
    LogCapture log;
    float value = 0.0f;
    EXPECT_FALSE(Tweens::Move(nullptr, {}, 1.0f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "no target"), 1u);
    EXPECT_FALSE(Linear(value, 1.0f, -1.0f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "duration must be"), 1u);
    EXPECT_FALSE(Tweens::To({}, [](float) {}, 1.0f, 1.0f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "getter and a setter"), 1u);
    // Here only the setting is refused: the tween lives on with one loop, so its duration stays 1.
    Tween tween = Linear(value, 1.0f, 1.0f).SetLoops(0);
    EXPECT_EQ(log.Count(LogLevel::Error, "SetLoops"), 1u);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
}

TEST_F(TweenTargets, CapacitiesArePreallocatedAndFreedSlotsAreReused) {
    LogCapture log;
    float value = 0.0f;
    // ASSERT stops at the first failure instead of repeating it for up to 2000 slots.
    for (int i = 0; i < Tweens::TweenCapacity; ++i) ASSERT_TRUE(Linear(value, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Linear(value, 1.0f, 1.0f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "2000 tween slots"), 1u);
    // Sequences have slots of their own, so they can still be created while the tween slots are
    // full.
    for (int i = 0; i < Tweens::SequenceCapacity; ++i) ASSERT_TRUE(Tweens::CreateSequence().IsActive());
    EXPECT_FALSE(Tweens::CreateSequence().IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "250 sequence slots"), 1u);

    Step(1.0f);  // every tween and every (empty) sequence completes
    EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
    EXPECT_EQ(Tweens::ActiveSequenceCount(), 0);
    // Without slots being given back on completion, this would be refused like the extra tween
    // above.
    Tween reused = Linear(value, 1.0f, 1.0f);
    EXPECT_TRUE(reused.IsActive());
}

// A handle must tell its own tween from a later one in the same slot. After the first kill, the
// stale handle's calls have to do nothing, or the second tween would be paused or killed in its
// place.
TEST_F(TweenTargets, StaleHandleDoesNotControlTheTweenThatReusedItsSlot) {
    float first = 0.0f;
    float second = 0.0f;
    Tween stale = Linear(first, 1.0f, 1.0f);
    stale.Kill();
    Tween fresh = Linear(second, 1.0f, 1.0f);
    stale.Pause();
    stale.Kill();
    Step(0.5f);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_NEAR(second, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
