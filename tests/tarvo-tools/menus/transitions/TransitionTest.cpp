/*
 * Plays menu transitions on one visible menu and checks the pose of its body at the start, on the
 * way and at the end, along with how often completion is reported. Time moves only when a test
 * runs the simulation, so values read straight after a call show what that call did by itself. A
 * table of poses covers the direct jumps to either end, and a second fixture adds an animator for
 * the transition that sets a parameter. Several tests bracket a duration by checking just before
 * and just after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../manager/MenuFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "tarvo-tools/menus/transitions/Animator.h"
#include "tarvo-tools/menus/transitions/Fade.h"
#include "tarvo-tools/menus/transitions/MoveFade.h"
#include "tarvo-tools/menus/transitions/ScaleFade.h"
#include "tarvo-tools/menus/transitions/Wait.h"

namespace MenuTests {
namespace {

using namespace TarvoTools::Menus::Transitions;

/// One menu, registered and shown at once, whose body rests at anchored position (0, 0), scale 1.
class TransitionTest : public MenuTest {
protected:
    // The base goes first because AddMenu and CreateManager build on it, and the menu is added
    // before the manager is created.
    void SetUp() override {
        MenuTest::SetUp();
        menu = AddMenu("Panel", true);
        CreateManager();
    }

    /// Plays `transition` on the menu and counts its completions.
    void Play(TarvoTools::Menus::Transition& transition) {
        // The callback writes to the fixture and the transition is passed by reference, so both
        // have to stay alive while the frames run.
        transition.Play(*menu, [this] { ++completions; });
    }

    JournalMenu* menu = nullptr;
    int completions = 0;
};

TEST_F(TransitionTest, MoveFadeStartsOneBodyWidthRightAndFadesOverItsPart) {
    MoveFade move;
    // Both fade values are shares of `duration`, not seconds: the fade starts at 0.5 x 0.5 = 0.25
    // s, lasts 0.25 s and so ends together with the move at 0.5 s.
    move.fadeDelay = 0.5f;
    move.fadeDuration = 0.5f;
    move.duration = 0.5f;
    Play(move);

    // The start pose shows before any frame ran.
    EXPECT_EQ(BodyRect(*menu).anchoredPosition(), engine::Vector2(400.0f, 0.0f));
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 0.0f);

    // 0.2 s is inside the move but still before the fade at 0.25 s, so the position has changed
    // while the alpha has not.
    simulation.RunSeconds(0.2);
    EXPECT_LT(BodyRect(*menu).anchoredPosition().x, 400.0f);
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 0.0f);  // the fade starts half-way
    // Brings the total to 0.55 s, just past the end at 0.5 s.
    simulation.RunSeconds(0.35);
    EXPECT_EQ(BodyRect(*menu).anchoredPosition(), engine::Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, ScaleFadeHideLeavesTheBodyInItsStartPose) {
    ScaleFade scale;
    scale.scaleFrom = 0.5f;
    scale.scaleTo = 1.0f;
    // Start and end alpha are both unusual for a hide, 0.2 and 0.0, so the final check can tell
    // which of the two poses the body was left in.
    scale.fadeFrom = 0.2f;
    scale.fadeTo = 0.0f;
    menu->transitionOut = &scale;

    menu->Hide();
    simulation.RunSeconds(0.3);

    // An assertion that stops the test, since the pose says nothing until the hide has finished.
    ASSERT_EQ(menu->State(), States::Hidden);
    EXPECT_EQ(BodyRect(*menu).localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 0.2f);
}

TEST_F(TransitionTest, ScaleFadeOvershootsWithItsDefaultEase) {
    ScaleFade scale;
    Play(scale);
    EXPECT_EQ(BodyRect(*menu).localScale(), engine::Vector3(0.0f, 0.0f, 0.0f));
    // The overshoot peaks somewhere between start and end, so the largest scale is gathered frame
    // by frame. A look at the final scale alone would show just 1.
    float largest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        simulation.RunFrames(1);
        largest = std::max(largest, BodyRect(*menu).localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(BodyRect(*menu).localScale().x, 1.0f);
}

// The pose expected after one jump. `make` is a factory because test parameters are copied, which
// a unique_ptr does not allow, and it gives each test a fresh transition.
struct PoseCase {
    const char* name;
    std::function<std::unique_ptr<TarvoTools::Menus::Transition>()> make;
    bool toEnd;
    engine::Vector2 position;
    float scale;
    float alpha;
    friend void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }
};

// Uses WithParamInterface because TransitionTest already is a gtest fixture; TestWithParam would
// bring in a second Test base.
class PoseTest : public TransitionTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTest, SetsThePoseItNames) {
    const PoseCase& c = GetParam();
    std::unique_ptr<TarvoTools::Menus::Transition> transition = c.make();
    // A marker that no fading row expects. If the alpha is still 0.7 afterwards, the transition
    // left the body alone, as the Wait and Animator rows require.
    menu->Body()->CanvasGroup()->alpha = 0.7f;
    // No frame runs after the jump, so the pose has to be set by the call itself.
    if (c.toEnd) transition->SetToTo(*menu);
    else transition->SetToFrom(*menu);
    EXPECT_EQ(BodyRect(*menu).anchoredPosition(), c.position);
    EXPECT_FLOAT_EQ(BodyRect(*menu).localScale().y, c.scale);
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), c.alpha);
}

// Covers the rows that rely on the default fields of a transition.
template <class T>
std::unique_ptr<TarvoTools::Menus::Transition> Make() {
    return std::make_unique<T>();
}

std::unique_ptr<TarvoTools::Menus::Transition> HalfFade() {
    auto fade = std::make_unique<Fade>();
    fade->fadeFrom = 0.25f;
    fade->fadeTo = 0.75f;
    return fade;
}

// The offsets are multiples of the body size, 400 x 200 here: -1 in y becomes -200, and 0.5 in x
// becomes 200. Using a different axis at each end shows that width and height are not mixed up.
std::unique_ptr<TarvoTools::Menus::Transition> UpwardMove() {
    auto move = std::make_unique<MoveFade>();
    move->moveFrom = {0.0f, -1.0f};
    move->moveTo = {0.5f, 0.0f};
    return move;
}

// The position, scale and alpha columns name the whole pose, so a row also checks what its
// transition must not touch: the fades keep position 0 and scale 1.
INSTANTIATE_TEST_SUITE_P(
    Transitions, PoseTest,
    ::testing::Values(PoseCase{"FadeFrom", HalfFade, false, {0.0f, 0.0f}, 1.0f, 0.25f},
                      PoseCase{"FadeTo", HalfFade, true, {0.0f, 0.0f}, 1.0f, 0.75f},
                      PoseCase{"MoveFadeFrom", UpwardMove, false, {0.0f, -200.0f}, 1.0f, 0.0f},
                      PoseCase{"MoveFadeTo", UpwardMove, true, {200.0f, 0.0f}, 1.0f, 1.0f},
                      PoseCase{"ScaleFadeFrom", Make<ScaleFade>, false, {0.0f, 0.0f}, 0.0f, 0.0f},
                      PoseCase{"ScaleFadeTo", Make<ScaleFade>, true, {0.0f, 0.0f}, 1.0f, 1.0f},
                      PoseCase{"WaitLeavesTheBody", Make<Wait>, false, {0.0f, 0.0f}, 1.0f, 0.7f},
                      PoseCase{"AnimatorLeavesTheBody", Make<Animator>, true, {0.0f, 0.0f}, 1.0f, 0.7f}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TransitionTest, FadeJumpsToItsStartAndEndsOnItsTarget) {
    fade.fadeFrom = 1.0f;
    fade.fadeTo = 0.0f;
    Play(fade);
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 1.0f);
    // Half the alpha gone after 0.125 s fits a fade of 0.25 s. The tolerance allows for frames
    // that do not land exactly on the middle, and the next run ends at 0.275 s, past the end.
    simulation.RunSeconds(0.125);
    EXPECT_NEAR(BodyAlpha(*menu), 0.5f, 0.05f);
    simulation.RunSeconds(0.15);
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, WaitOnlyTakesItsTime) {
    Play(halfSecond);
    // 0.45 s is just short of the half second and the next step reaches 0.55 s, so completion has
    // to fall between the two.
    simulation.RunSeconds(0.45);
    EXPECT_EQ(completions, 0);
    simulation.RunSeconds(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 1.0f);
}

TEST_F(TransitionTest, AMenuWithoutBodyIsReportedAndStillCompletesInTime) {
    // Cleared after the menu was registered and shown, so only the transition meets the missing
    // body.
    menu->body = nullptr;
    MoveFade move;
    engine::LogCapture log;
    Play(move);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "menu \"Panel\" has no body"), 2u);  // rectangle and group
    // With nothing to move or fade, the transition still has to take its default time, which these
    // checks place between 0.2 and 0.3 s. Completing early or never would upset whoever waits for
    // the callback.
    simulation.RunSeconds(0.2);
    EXPECT_EQ(completions, 0);
    simulation.RunSeconds(0.1);
    EXPECT_EQ(completions, 1);
}

/// An animator on a child of the menu, with one parameter of each kind.
class AnimatorTransitionTest : public TransitionTest {
protected:
    // The base has to run first, because the animator's object is parented to the menu it creates.
    void SetUp() override {
        TransitionTest::SetUp();
        controller = std::make_unique<engine::AnimatorController>();
        using Type = engine::AnimatorParameterType;
        controller->parameters = {{"Speed", Type::Float}, {"Step", Type::Int}, {"Open", Type::Bool}, {"Go", Type::Trigger}};
        engine::AnimatorState idle;
        idle.name = "Idle";
        controller->states = {idle};
        engine::SceneObject* child = engine::SceneObject::CreateUI("Animated");
        child->transform().SetParent(&menu->transform(), false);
        animator = child->AddComponent<engine::Animator>();
        // The animator gets a plain pointer while the fixture keeps ownership, so the controller
        // must stay alive as long as frames run.
        animator->controller = controller.get();
    }

    std::unique_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
};

// Pairs a parameter type with the parameter it should set and a check that reads it back from the
// animator.
struct ParameterCase {
    const char* name;
    Animator::ParameterTypes type;
    const char* parameter;
    std::function<bool(engine::Animator&)> isSet;
    friend void PrintTo(const ParameterCase& c, std::ostream* out) { *out << c.name; }
};

class AnimatorParameterTest : public AnimatorTransitionTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(AnimatorParameterTest, SetsTheParameterThenWaits) {
    const ParameterCase& c = GetParam();
    Animator transition;
    transition.parameterType = c.type;
    transition.parameterName = c.parameter;
    // All values are filled in for each case, so the check passes only if `parameterType` picks
    // the right one. 2.5 and 3 differ, so a mix-up of float and int would show.
    transition.parameterValueFloat = 2.5f;
    transition.parameterValueInt = 3;
    transition.parameterValueBool = true;
    Play(transition);

    // Read before any frame runs: the parameter is set when the transition starts, not when its
    // wait is over.
    EXPECT_TRUE(c.isSet(*animator));
    simulation.RunSeconds(0.2);
    EXPECT_EQ(completions, 0);
    simulation.RunSeconds(0.1);
    EXPECT_EQ(completions, 1);
}

// The trigger has no getter of its own here; GetBool reports whether it is set.
INSTANTIATE_TEST_SUITE_P(
    Transitions, AnimatorParameterTest,
    ::testing::Values(
        ParameterCase{"Float", Animator::ParameterTypes::Float, "Speed",
                      [](engine::Animator& a) { return a.GetFloat("Speed") == 2.5f; }},
        ParameterCase{"Int", Animator::ParameterTypes::Int, "Step", [](engine::Animator& a) { return a.GetInteger("Step") == 3; }},
        ParameterCase{"Bool", Animator::ParameterTypes::Bool, "Open", [](engine::Animator& a) { return a.GetBool("Open"); }},
        ParameterCase{"Trigger", Animator::ParameterTypes::Trigger, "Go", [](engine::Animator& a) { return a.GetBool("Go"); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Uses the plain TransitionTest, so the child with the animator is not built. Completion must not
// depend on finding one.
TEST_F(TransitionTest, AnimatorWithoutControllerStillWaits) {
    Animator transition;
    transition.parameterName = "Go";
    Play(transition);
    simulation.RunSeconds(0.3);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace MenuTests
