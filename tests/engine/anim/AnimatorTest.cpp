/*
 * Drives Animator through engine frames against a small controller built in code, covering
 * parameters, conditions, exit times, cross-fades, playback rates, faulty controllers and
 * rebinding. A test edits the fixture's controller if it needs to, spawns an animator, sets
 * parameters, runs frames of fixed length, then reads the state name, the normalized position and
 * the list of states entered. The animator binds to its controller on first use, so edits have to
 * come before the first call that reads or sets anything. The parameterised suites derive from the
 * same fixture and add just their case tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../routines/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

/// Frames of 1/8 s: exact in binary, so playback positions land on exact values.
constexpr float kFrame = 0.125f;

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Bool and trigger conditions leave the threshold at its default, since IsTrue and IsFalse compare
// with nothing.
AnimatorCondition When(std::string parameter, Mode mode, float threshold = 0.0f) {
    return {std::move(parameter), mode, threshold};
}

// Exit time, duration and the self-transition flag keep the struct's own defaults, so a test sets
// just the ones it is about.
AnimatorTransition Between(std::string from, std::string to, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions = std::move(conditions);
    return transition;
}

/// A small walk-cycle machine: idle and walk driven by "Speed", a jump fired by a trigger that
/// returns to idle by exit time, and a still pose.
void BuildLocomotion(AnimatorController& c) {
    // Fields are positional: name, type, then the float, int and bool defaults, of which the one
    // matching the type counts. Lives therefore starts at 3 and Grounded at true.
    c.parameters = {{"Speed", Type::Float, 0.0f, 0, false},
                    {"CycleOffset", Type::Float, 0.0f, 0, false},
                    {"Grounded", Type::Bool, 0.0f, 0, true},
                    {"Jump", Type::Trigger, 0.0f, 0, false},
                    {"Lives", Type::Int, 0.0f, 3, false}};
    // Positional too: name, length in seconds, loop, speed, speed parameter, cycle offset, cycle
    // offset parameter; an empty name means no parameter. The order matters: Idle, being first, is
    // entered when no default state is named, and tests reach Walk as states[1] and Pose as
    // states[3].
    c.states = {{"Idle", 1.0f, true, 1.0f, "", 0.0f, ""},
                {"Walk", 0.5f, true, 1.0f, "Speed", 0.0f, "CycleOffset"},
                {"Jump", 1.0f, false, 1.0f, "", 0.0f, ""},
                {"Pose", 2.0f, false, 1.0f, "", 0.0f, ""}};
    // Has no conditions, so the exit time alone fires it: 0.75 of a 1 s state is reached in the
    // sixth frame.
    AnimatorTransition land = Between("Jump", "Idle");
    land.hasExitTime = true;
    land.exitTime = 0.75f;
    // Tests edit Idle -> Walk as transitions[0], so it has to stay first. Walk has no transition
    // that tests Jump and Pose has none leading out; several tests rely on both.
    c.transitions = {Between("Idle", "Walk", {When("Speed", Mode::Greater, 0.1f)}),
                     Between("Walk", "Idle", {When("Speed", Mode::Less, 0.1f)}),
                     Between("Idle", "Jump", {When("Jump", Mode::IsTrue)}), land};
}

class AnimatorTest : public ::testing::Test {
protected:
    // googletest makes a new fixture for each test, so changes to the controller do not carry
    // over.
    void SetUp() override {
        BuildLocomotion(controller);
    }

    /// An animator on a fresh object, playing `controller` (bound on first use, so a test may still
    /// edit the controller first) and recording every state it enters.
    Animator* Spawn() {
        auto* animator = SceneObject::Create("Walker")->AddComponent<Animator>();
        animator->controller = &controller;
        // The view is copied into a string, so the list does not depend on how long the passed
        // name lives.
        animator->OnStateEntered = [this](std::string_view state) { entered.emplace_back(state); };
        return animator;
    }

    // A pared-down engine frame. Time advances first so that the updates see this frame's step,
    // starts come before updates, and destroys queued on the way are carried out last. Eight
    // frames make one second.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame(kFrame);
            Lifecycle::RunStarts();
            Lifecycle::RunUpdates();
            Lifecycle::RunPendingDestroys();
        }
    }

    /// `Spawn` on an object switched off and prepared for its waking, as a tree built asleep is.
    Animator* SpawnPrepared() {
        SceneObject* object = SceneObject::Create("Sleeper");
        // Switched off before the component is added, so that adding it does not wake it while it
        // has no controller yet.
        object->SetActive(false);
        auto* animator = object->AddComponent<Animator>();
        animator->controller = &controller;
        animator->OnStateEntered = [this](std::string_view state) { entered.emplace_back(state); };
        // Comes after the controller is set, so that there is something to prepare from.
        animator->PrepareWake();
        return animator;
    }

    // Counts entries, which shows a state being entered again where currentStateName would look
    // unchanged.
    std::size_t Entries(std::string_view state) const { return std::count(entered.begin(), entered.end(), state); }

    // Animators hold a plain pointer to this. A test that attaches a shorter-lived controller
    // points its animator back here before that one is destroyed, unless the loss is what it
    // tests.
    AnimatorController controller;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithTheParameterDefaults) {
    Animator* animator = Spawn();
    // This read does the binding, with no frame run yet, and the binding enters the state; the
    // check of `entered` therefore has to follow it.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(entered, std::vector<std::string>{"Idle"});
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    // For a trigger, GetBool tells whether it is set and not yet consumed.
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, NamedDefaultStateIsEnteredFirst) {
    // A named default wins over the first state in the list.
    controller.defaultState = "Pose";
    EXPECT_EQ(Spawn()->currentStateName(), "Pose");
}

TEST_F(AnimatorTest, ParametersOfEveryTypeAreSetAndReadByNameOrId) {
    Animator* animator = Spawn();
    // Setting by name and reading by id, then the reverse for Lives, shows that both forms reach
    // the same value.
    animator->SetFloat("Speed", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 0.75f);
    animator->SetInteger(Animator::StringToHash("Lives"), -2);
    EXPECT_EQ(animator->GetInteger("Lives"), -2);
    animator->SetBool("Grounded", false);
    EXPECT_FALSE(animator->GetBool("Grounded"));
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));
    animator->ResetTrigger(Animator::StringToHash("Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_TRUE(animator->HasParameter("CycleOffset"));
    EXPECT_FALSE(animator->HasParameter("speed")) << "names are case-sensitive";
}

// Values live in the animator; the shared controller just supplies the defaults.
TEST_F(AnimatorTest, EachAnimatorKeepsItsOwnValues) {
    Animator* first = Spawn();
    Animator* second = Spawn();
    first->SetFloat("Speed", 1.0f);
    EXPECT_FLOAT_EQ(second->GetFloat("Speed"), 0.0f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsWarnedAboutOncePerNameAndIgnored) {
    Animator* animator = Spawn();
    // Eight faulty calls follow, on four distinct names or ids, so four warnings are expected. The
    // read of "Sped" adds none after its sets, which shows that reads and writes share the
    // once-per-name limit.
    LogCapture log;
    for (int i = 0; i < 3; ++i) animator->SetFloat("Sped", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Sped"), 0.0f);
    animator->SetTrigger("Jumpp");
    animator->SetInteger("Speed", 2);
    animator->SetInteger("Speed", 3);
    // An id that matches nothing cannot be turned back into a name, so the message speaks of the
    // id.
    animator->GetBool(Animator::StringToHash("Nothing"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Sped\""), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Jumpp\""), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Speed\" is of type Float, not Int"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no parameter with id"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Walker"), 4u) << "each warning names the object";
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f) << "a mistyped set changes nothing";
}

TEST_F(AnimatorTest, FloatConditionFiresItsTransition) {
    Animator* animator = Spawn();
    // Below the 0.1 threshold of Idle -> Walk, so three frames change nothing; 0.5 then passes it.
    animator->SetFloat("Speed", 0.05f);
    Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetFloat("Speed", 0.5f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    animator->SetFloat("Speed", 0.0f);
    // Neither transition has a duration set, so there is no fade to wait for and the way back can
    // fire in the very next frame.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Walk", "Idle"}));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    Animator* animator = Spawn();
    animator->SetTrigger("Jump");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
    // Covers 2.5 s, well past the landing at 0.75 s, so a trigger left set would have fired a
    // second jump from Idle.
    Frames(20);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "landed by exit time";
    EXPECT_EQ(Entries("Jump"), 1u) << "one trigger, one jump";
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTestingItFires) {
    Animator* animator = Spawn();
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    animator->SetTrigger("Jump");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Walk") << "no transition out of Walk tests the trigger";
    EXPECT_TRUE(animator->GetBool("Jump"));
    // Takes Walk back to Idle. The trigger is still set then, but Idle's own transitions are not
    // tried until the next frame, which consumes it.
    animator->SetFloat("Speed", 0.0f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "one transition per frame";
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, ExitTimeOfANonLoopingStateWaitsForThatPosition) {
    Animator* animator = Spawn();
    animator->Play("Jump");
    // Five frames reach 0.625 of the 1 s state, short of the exit time; the sixth lands exactly on
    // 0.75.
    Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.625f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeInALoopIsMetOncePerCycleWhenPlaybackPassesIt) {
    // Needs its condition to hold in the frame in which playback passes the exit time. A condition
    // that comes true later waits for the next cycle.
    AnimatorTransition stumble = Between("Idle", "Pose", {When("Grounded", Mode::IsFalse)});
    stumble.hasExitTime = true;
    stumble.exitTime = 0.5f;
    controller.transitions.push_back(stumble);
    Animator* animator = Spawn();
    Frames(6);
    animator->SetBool("Grounded", false);  // at 0.75 of the first cycle: its 0.5 has gone by
    // Takes playback from 0.75 to 1.375, so the second cycle's midpoint is still ahead; one more
    // frame reaches 1.5.
    Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Pose") << "met again at 1.5";
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesWhateverStateIsPlayingAndComesFirst) {
    controller.parameters.push_back({"Hit", Type::Trigger, 0.0f, 0, false});
    controller.states.push_back({"Hit", 0.5f, false, 1.0f, "", 0.0f, ""});
    // Appended behind Walk -> Idle, so its winning below shows that any-state transitions are
    // tried first whatever their place in the list.
    controller.transitions.push_back(Between(std::string(AnimatorTransition::kAnyState), "Hit", {When("Hit", Mode::IsTrue)}));
    Animator* animator = Spawn();
    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Hit");

    // Play leaves Hit at once, so the second entry counted below is a new one.
    animator->Play("Walk");
    animator->SetFloat("Speed", 0.0f);  // Walk -> Idle holds too, but any-state transitions win
    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    EXPECT_EQ(Entries("Hit"), 2u);
}

struct SelfTransitionCase {
    bool canTransitionToSelf;
    std::size_t expectedEntries;
};

// googletest prints the parameter with this in its messages; without it they would show the raw
// bytes.
std::ostream& operator<<(std::ostream& out, const SelfTransitionCase& c) {
    return out << (c.canTransitionToSelf ? "ToSelf" : "NotToSelf");
}

class AnimatorSelfTransition : public AnimatorTest, public ::testing::WithParamInterface<SelfTransitionCase> {};

TEST_P(AnimatorSelfTransition, AnyStateTransitionRestartsItsOwnTargetOnlyWhenAllowed) {
    AnimatorTransition fall = Between(std::string(AnimatorTransition::kAnyState), "Pose", {When("Grounded", Mode::IsFalse)});
    fall.canTransitionToSelf = GetParam().canTransitionToSelf;
    controller.transitions.insert(controller.transitions.begin(), fall);
    Animator* animator = Spawn();
    animator->SetBool("Grounded", false);
    // The condition holds in all four frames. With self-transitions allowed each of them enters
    // Pose anew, making 4 entries; otherwise just the first does.
    Frames(4);
    EXPECT_EQ(animator->currentStateName(), "Pose");
    EXPECT_EQ(Entries("Pose"), GetParam().expectedEntries);
}

INSTANTIATE_TEST_SUITE_P(Flags, AnimatorSelfTransition,
                         ::testing::Values(SelfTransitionCase{false, 1}, SelfTransitionCase{true, 4}));

struct IntConditionCase {
    Mode mode;
    int value;
    // A float although Lives is an Int, because a condition carries one threshold type for all
    // parameters.
    float threshold;
    bool fires;
};

std::ostream& operator<<(std::ostream& out, const IntConditionCase& c) {
    return out << "mode " << static_cast<int>(c.mode) << ", value " << c.value << ", threshold " << c.threshold;
}

class AnimatorIntCondition : public AnimatorTest, public ::testing::WithParamInterface<IntConditionCase> {};

TEST_P(AnimatorIntCondition, ComparesTheParameterWithTheThreshold) {
    const IntConditionCase& c = GetParam();
    // Idle's other transitions stay quiet, as Speed is 0 and Jump is not set, so this one alone
    // can lead to Pose.
    controller.transitions.push_back(Between("Idle", "Pose", {When("Lives", c.mode, c.threshold)}));
    Animator* animator = Spawn();
    animator->SetInteger("Lives", c.value);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), c.fires ? "Pose" : "Idle");
}

// The rows comparing 2 with 2 pin Greater and Less as strict.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorIntCondition,
                         ::testing::Values(IntConditionCase{Mode::Equals, 3, 3.0f, true},
                                           IntConditionCase{Mode::Equals, 2, 3.0f, false},
                                           IntConditionCase{Mode::NotEquals, 2, 3.0f, true},
                                           IntConditionCase{Mode::NotEquals, 3, 3.0f, false},
                                           IntConditionCase{Mode::Greater, 3, 2.0f, true},
                                           IntConditionCase{Mode::Greater, 2, 2.0f, false},
                                           IntConditionCase{Mode::Less, 1, 2.0f, true},
                                           IntConditionCase{Mode::Less, 2, 2.0f, false}));

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
    controller.transitions.push_back(
        Between("Idle", "Pose", {When("Lives", Mode::Equals, 0), When("Grounded", Mode::IsTrue)}));
    Animator* animator = Spawn();
    animator->SetInteger("Lives", 0);
    // Grounded starts out true, so it has to be cleared for just one of the two conditions to
    // hold.
    animator->SetBool("Grounded", false);
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("Grounded", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Pose");
}

struct NormalizedTimeCase {
    const char* state;
    int frames;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const NormalizedTimeCase& c) {
    return out << c.state << " after " << c.frames << " frames";
}

class AnimatorNormalizedTime : public AnimatorTest, public ::testing::WithParamInterface<NormalizedTimeCase> {};

TEST_P(AnimatorNormalizedTime, LoopingStatesWrapAndOthersHoldAtTheEnd) {
    Animator* animator = Spawn();
    animator->Play(GetParam().state);
    Frames(GetParam().frames);
    // Fatal, because a position read in some other state would mean nothing.
    ASSERT_EQ(animator->currentStateName(), GetParam().state);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), GetParam().expected);
}

// Ten frames are 1.25 s, which wraps to 0.25 in the 1 s loop, and eight frames read 0 rather than
// 1. Pose after 24 frames would stand at 3 s / 2 s = 1.5 and is held at 1.
INSTANTIATE_TEST_SUITE_P(States, AnimatorNormalizedTime,
                         ::testing::Values(NormalizedTimeCase{"Idle", 2, 0.25f},   // 1 s loop
                                           NormalizedTimeCase{"Idle", 8, 0.0f},
                                           NormalizedTimeCase{"Idle", 10, 0.25f},
                                           NormalizedTimeCase{"Pose", 8, 0.5f},    // 2 s, no loop
                                           NormalizedTimeCase{"Pose", 24, 1.0f}));

struct PlaybackRateCase {
    float animatorSpeed;
    float stateSpeed;
    float speedParameter;
    float expected;  ///< normalized time of the 0.5 s walk after one frame
};

std::ostream& operator<<(std::ostream& out, const PlaybackRateCase& c) {
    return out << "animator " << c.animatorSpeed << " x state " << c.stateSpeed << " x parameter " << c.speedParameter;
}

class AnimatorPlaybackRate : public AnimatorTest, public ::testing::WithParamInterface<PlaybackRateCase> {};

TEST_P(AnimatorPlaybackRate, AnimatorSpeedStateSpeedAndSpeedParameterMultiply) {
    const PlaybackRateCase& c = GetParam();
    // Index 1 is Walk, the one state here whose rate also follows a parameter.
    controller.states[1].speed = c.stateSpeed;
    Animator* animator = Spawn();
    animator->speed = c.animatorSpeed;
    animator->Play("Walk");
    // The same parameter is tested by Walk -> Idle, so a case value below 0.1 would leave Walk
    // instead of slowing it.
    animator->SetFloat("Speed", c.speedParameter);
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), c.expected);
}

// At rate 1 a frame covers 0.125 s of the 0.5 s walk, or 0.25. The rates multiply: 1 * 3 * 1 gives
// 0.75, and 2 * 1 * 2 gives a whole cycle, which wraps to 0.
INSTANTIATE_TEST_SUITE_P(Rates, AnimatorPlaybackRate,
                         ::testing::Values(PlaybackRateCase{1.0f, 1.0f, 1.0f, 0.25f},
                                           PlaybackRateCase{1.0f, 1.0f, 2.0f, 0.5f},
                                           PlaybackRateCase{1.0f, 1.0f, 0.5f, 0.125f},
                                           PlaybackRateCase{1.0f, 3.0f, 1.0f, 0.75f},
                                           PlaybackRateCase{0.5f, 1.0f, 1.0f, 0.125f},
                                           PlaybackRateCase{2.0f, 1.0f, 2.0f, 0.0f}));  // a full cycle

TEST_F(AnimatorTest, SpeedZeroFreezesPlaybackTransitionsAndCrossFades) {
    Animator* animator = Spawn();
    animator->Play("Jump");
    animator->speed = 0.0f;
    Frames(20);
    EXPECT_EQ(animator->currentStateName(), "Jump") << "its exit time never comes";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    // The call itself takes effect at speed 0, but the fade then stays at its beginning, because
    // its time is scaled by the speed as well.
    animator->CrossFade("Pose", 0.25f);
    Frames(20);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->transitionProgress(), 0.0f);
    animator->speed = 1.0f;
    // Two frames are the full 0.25 s, enough because none of the fade was left behind or skipped
    // while frozen.
    Frames(2);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, CrossFadeEntersTheTargetAndFadesOutTheSourceOverItsDuration) {
    Animator* animator = Spawn();
    Frames(2);
    // Switches at once, without waiting for a frame: the target is already the current state and
    // Idle the previous one.
    animator->CrossFade("Pose", 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Pose");
    EXPECT_EQ(animator->previousStateName(), "Idle");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(entered.back(), "Pose");
    Frames(2);
    // Two frames are 0.25 s: half of the 0.5 s fade, and an eighth of the 2 s Pose.
    EXPECT_FLOAT_EQ(animator->transitionProgress(), 0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f) << "the target plays during the fade";
    Frames(2);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->previousStateName(), "");
    // With no fade running, progress rests at 1 and the previous name is empty.
    EXPECT_FLOAT_EQ(animator->transitionProgress(), 1.0f);
}

TEST_F(AnimatorTest, TransitionDurationCrossFadesAndHoldsFurtherTransitionsUntilItEnds) {
    controller.transitions[0].duration = 0.25f;  // Idle -> Walk
    Animator* animator = Spawn();
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_TRUE(animator->IsInTransition());
    animator->SetFloat("Speed", 0.0f);  // Walk -> Idle would hold now
    // The fade begins to count in the frame after the one that took the transition. This frame
    // brings it to 0.125 of 0.25 s, and the next completes it and then tries Walk's transitions.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_TRUE(animator->IsInTransition());
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "taken in the frame the fade ended";
}

TEST_F(AnimatorTest, CycleOffsetShiftsTheCycleAndWraps) {
    Animator* animator = Spawn();
    animator->Play("Walk");
    animator->SetFloat("Speed", 1.0f);
    animator->SetFloat("CycleOffset", 0.25f);
    // No frame has run since Play, so the position comes from the offset alone.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    // The walk has played 0.25 of its cycle by now. Adding 0.875 gives 1.125, which wraps to
    // 0.125, so the new offset replaces the old one rather than adding to it.
    animator->SetFloat("CycleOffset", 0.875f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f) << "a later offset shifts the running cycle";
}

TEST_F(AnimatorTest, StateCycleOffsetAppliesWithoutAParameter) {
    // Pose names no offset parameter, so the state's own value applies.
    controller.states[3].cycleOffset = 0.25f;  // Pose
    Animator* animator = Spawn();
    animator->Play("Pose");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, PlayJumpsToAPositionAndUnknownStatesAreWarnedAboutOnce) {
    Animator* animator = Spawn();
    animator->CrossFade("Pose", 1.0f);
    // The second argument is a normalized position, so this starts halfway through the cycle.
    animator->Play("Idle", 0.5f);
    EXPECT_FALSE(animator->IsInTransition()) << "Play cancels the fade";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    LogCapture log;
    // Both calls name a state that does not exist: the current state stays, and one warning covers
    // the two.
    animator->Play("Run");
    animator->CrossFade("Run", 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning, "no state \"Run\""), 1u);
}

TEST_F(AnimatorTest, FaultyPartsOfAControllerAreReportedAndLeftOut) {
    controller.defaultState = "Sleep";
    // Holds two faults: a length of 0, and a Bool given as the speed parameter.
    controller.states.push_back({"Broken", 0.0f, true, 1.0f, "Grounded", 0.0f, ""});
    controller.transitions.push_back(Between("Idle", "Run"));
    controller.transitions.push_back(Between("Idle", "Pose", {When("Grounded", Mode::Greater, 1.0f)}));
    controller.transitions.push_back(Between("Idle", "Pose", {When("Missing", Mode::IsTrue)}));
    const std::vector<std::string> problems = controller.Problems();
    // One for the missing default, two for Broken, and one for each of the three added
    // transitions: a missing target, a mode that does not suit a Bool, and a missing parameter.
    EXPECT_EQ(problems.size(), 6u);

    // Started before the spawn, since the binding, set off by the first read below, is what logs
    // the problems.
    LogCapture log;
    Animator* animator = Spawn();
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the first state stands in for a missing default";
    EXPECT_EQ(log.Count(LogLevel::Error), problems.size());
    EXPECT_EQ(log.Count(LogLevel::Error, "no state named \"Run\""), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Greater does not apply to \"Grounded\", a Bool parameter"), 1u);
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the faulty transitions were left out";
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk") << "the sound ones still work";
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerDoesNothing) {
    auto* animator = SceneObject::Create("Empty")->AddComponent<Animator>();
    LogCapture log;
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    // With no controller there are no parameters, so this is handled like an unknown name: a
    // warning and no effect.
    animator->SetFloat("Speed", 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no parameter \"Speed\""), 1u);
}

TEST_F(AnimatorTest, ChangingTheControllerRebindsFromItsDefaults) {
    Animator* animator = Spawn();
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    AnimatorController other;
    other.parameters = {{"Speed", Type::Float, 0.25f, 0, false}};
    other.states = {{"Menu", 1.0f, false, 1.0f, "", 0.0f, ""}};
    animator->controller = &other;
    // The new controller is taken up by this read, with no frame and no explicit call in between.
    // The Speed of 1 set earlier gives way to the new default of 0.25.
    EXPECT_EQ(animator->currentStateName(), "Menu");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);
    EXPECT_FALSE(animator->HasParameter("Lives"));
    animator->controller = &controller;  // before `other` goes away
}

TEST_F(AnimatorTest, AControllerThatGoesAwayLeavesTheAnimatorIdle) {
    auto doomed = std::make_unique<AnimatorController>();
    BuildLocomotion(*doomed);
    Animator* animator = Spawn();
    // Replaces the fixture's controller before the first use, so this is the one the animator
    // binds to.
    animator->controller = doomed.get();
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    // Nothing here clears the animator's pointer, so the animator has to notice the loss by itself
    // before its next update would read the controller. It then behaves as if it had none.
    doomed.reset();
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FALSE(animator->HasParameter("Speed"));
}

TEST_F(AnimatorTest, APreparedAnimatorBindsAtItsWakingWithoutAllocatingAndAsIfUnprepared) {
    for (int i = 0; i < 2; ++i) {  // the engine's activation and start lists, warm
        SpawnPrepared()->sceneObject().SetActive(true);
        Frames(1);
    }
    // clear() keeps the vector's capacity from the warm-up, so recording the next entry does not
    // need to grow it and be counted as an allocation.
    entered.clear();
    Animator* animator = SpawnPrepared();
    EXPECT_TRUE(entered.empty()) << "preparing enters no state";
    // Read directly around the activation, and the difference is stored before any check runs,
    // because googletest's own work may allocate.
    const std::size_t before = engine::testing::AllocationCount();
    animator->sceneObject().SetActive(true);
    const std::size_t allocations = engine::testing::AllocationCount() - before;
    // Where counting is not active the number means nothing, so just this check is skipped; the
    // ones on behaviour still run.
    if (engine::testing::AllocationCountingActive()) {
        EXPECT_EQ(allocations, 0u);
    }
    EXPECT_EQ(entered, std::vector<std::string>{"Idle"});
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    animator->SetFloat("Speed", 1.0f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, APreparedAnimatorReportsItsControllersFaultsWhenBoundAndFollowsAControllerChangedMeanwhile) {
    controller.transitions.push_back(Between("Idle", "Run"));
    LogCapture log;
    Animator* faulty = SpawnPrepared();
    // Preparing already has the faulty controller, but its errors are held back until the object
    // wakes and binds, and are then logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing is reported before the binding";
    faulty->sceneObject().SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "no state named \"Run\""), 1u);

    AnimatorController other;
    other.parameters = {{"Speed", Type::Float, 0.25f, 0, false}};
    other.states = {{"Menu", 1.0f, false, 1.0f, "", 0.0f, ""}};
    Animator* changed = SpawnPrepared();
    // The preparation was made for the fixture's controller. The waking has to set it aside and
    // bind to the controller assigned now, with that one's states and defaults.
    changed->controller = &other;
    changed->sceneObject().SetActive(true);
    EXPECT_EQ(changed->currentStateName(), "Menu");
    EXPECT_FLOAT_EQ(changed->GetFloat("Speed"), 0.25f);
    EXPECT_FALSE(changed->HasParameter("Lives"));
    changed->controller = &controller;  // before `other` goes away
}

}  // namespace
