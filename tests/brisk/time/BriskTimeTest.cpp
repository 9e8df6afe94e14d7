/*
 * Checks the shared game clock: its frame and physics-step counters, its deltas, its place in the
 * update order, the periodic frame tests and its creation at start-up. The counters are read
 * statically but advance through a `BriskTime` instance, so tests create one before running
 * frames. Probes write the counter value they see into a static list, which shows both the call
 * order and whether the clock had already ticked in that beat.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "BriskTimeFixture.h"
#include "brisk/patterns/Singleton.h"
#include "brisk/patterns/SingletonAutoLoad.h"
#include "brisk/patterns/SingletonAutoLoadRegistry.h"
#include "brisk/time/BriskTime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace BriskTimeTesting {

/// Notes which frame and physics-step counters it saw, as "label:update@frame" and
/// "label:fixed@frameFixed", in call order.
std::vector<std::string>& Seen() {
    // Lives as long as the process, so a test must clear it before the frames it wants to compare.
    static std::vector<std::string> entries;
    return entries;
}

// The base is a parameter so that a plain behaviour and both kinds of singleton make identical
// notes and differ only in when they are called.
template <class Base>
class Probe : public Base {
public:
    explicit Probe(std::string inLabel = "probe") : label(std::move(inLabel)) {}
    void Update() override { Seen().push_back(label + ":update@" + std::to_string(BriskTime::Frame())); }
    void FixedUpdate() override { Seen().push_back(label + ":fixed@" + std::to_string(BriskTime::FrameFixed())); }

private:
    std::string label;
};

class SceneSingletonProbe : public Probe<BriskKit::DesignPatterns::Singleton<SceneSingletonProbe>> {
public:
    SceneSingletonProbe() : Probe("scene-singleton") {}
};
class AutoProbe : public Probe<BriskKit::DesignPatterns::SingletonAutoLoad<AutoProbe>> {
public:
    AutoProbe() : Probe("auto-singleton") {}
};
/// Ordered just after BriskTime, so it sees whether BriskTime already ran in the same beat.
class EarlyProbe : public Probe<engine::Behaviour> {
public:
    EarlyProbe() : Probe("early") {}
    int executionOrder() const override { return -1999; }
};

namespace {

using BriskTimeTest = BriskTimeFixture;

TEST_F(BriskTimeTest, CountersStartAtMinusOneAndReachZeroWhenTheInstanceIsCreated) {
    EXPECT_EQ(BriskTime::Frame(), -1);
    EXPECT_EQ(BriskTime::FrameFixed(), -1);
    BriskTime* instance = CreateBriskTime();
    EXPECT_EQ(BriskTime::Instance(), instance);
    EXPECT_EQ(BriskTime::Frame(), 0);
    EXPECT_EQ(BriskTime::FrameFixed(), 0);
    EXPECT_EQ(BriskTime::Current(), 0.0f);
}

TEST_F(BriskTimeTest, RunsBeforeEveryOtherComponentInFramesAndPhysicsSteps) {
    // Created before BriskTime, in the reverse of their update order: only order numbers can
    // put BriskTime first.
    engine::SceneObject* holder = engine::SceneObject::Create("Probes");
    holder->AddComponent<Probe<engine::Behaviour>>("plain");
    holder->AddComponent<SceneSingletonProbe>();
    holder->AddComponent<AutoProbe>();
    holder->AddComponent<EarlyProbe>();
    CreateBriskTime();
    Seen().clear();

    sim.RunFrames(1);  // Start and first Update
    // Creation left the counter at 0, so "@1" on the very first probe means the clock ticked
    // before it. No "fixed" entries appear because this first frame brings the probes no physics
    // step.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"early:update@1", "auto-singleton:update@1",
                                                "scene-singleton:update@1", "plain:update@1"}));
    Seen().clear();
    sim.RunFrames(1);  // one physics step, then the frame
    EXPECT_EQ(Seen(), (std::vector<std::string>{"early:fixed@1", "auto-singleton:fixed@1", "scene-singleton:fixed@1",
                                                "plain:fixed@1", "early:update@2", "auto-singleton:update@2",
                                                "scene-singleton:update@2", "plain:update@2"}));
}

TEST_F(BriskTimeTest, DeltasFollowTheEnginesScaledFrameAndFixedStep) {
    CreateBriskTime();
    engine::Time::SetTimeScale(0.5f);
    sim.RunFrames(6);
    EXPECT_FLOAT_EQ(BriskTime::Delta(), 0.5f * 0.02f);
    // Six frames of 0.02 s at half speed add up to 0.06 s of game time.
    EXPECT_FLOAT_EQ(BriskTime::Current(), 6 * 0.5f * 0.02f);
    // The time scale leaves the step length alone, unlike the frame delta above.
    EXPECT_FLOAT_EQ(BriskTime::DeltaFixed(), engine::Time::fixedDeltaTime());
    // Keeps the next comparison from passing as 0 equals 0.
    EXPECT_GT(BriskTime::FrameFixed(), 0);
    EXPECT_FLOAT_EQ(BriskTime::CurrentFixed(), BriskTime::FrameFixed() * engine::Time::fixedDeltaTime());
}

TEST_F(BriskTimeTest, TheBeatsCarryTheSharedDeltas) {
    std::vector<float> frames, steps;
    // Both clocks are static, so listeners can subscribe before an instance exists and miss no
    // beat.
    BriskTime::OnUpdateClock.AddListener([&](float d) { frames.push_back(d); });
    BriskTime::OnFixedUpdateClock.AddListener([&](float d) { steps.push_back(d); });
    CreateBriskTime();
    sim.RunFrames(3);
    EXPECT_EQ(frames, (std::vector<float>(3, 0.02f)));
    // Takes the expected number of beats from the step counter, so the test does not depend on
    // which frame the physics steps begin in.
    EXPECT_EQ(steps, (std::vector<float>(static_cast<std::size_t>(BriskTime::FrameFixed()), 0.02f)));
}

struct FrameSkipCase {
    int on;
    int each;
    std::vector<int> trueOnFrames;  ///< among frames 0..9
};

class FrameSkipTest : public BriskTimeFixture, public ::testing::WithParamInterface<FrameSkipCase> {};

TEST_P(FrameSkipTest, IsTrueEveryEachFramesInPhaseOn) {
    const FrameSkipCase& c = GetParam();
    CreateBriskTime();
    std::vector<int> hits;
    for (int i = 0; i < 10; ++i) {
        // Tested before the frame runs, so the ten passes look at frames 0 to 9, starting with the
        // value set at creation.
        if (BriskTime::FrameSkip(c.on, c.each)) hits.push_back(BriskTime::Frame());
        sim.RunFrames(1);
    }
    EXPECT_EQ(hits, c.trueOnFrames);
}

// A hit means that the frame minus `on` divides evenly by `each`. With `on` 4 and `each` 3, frame
// 1 gives -3 and counts, so the phase reaches back before `on` and matches that of `on` 1. A
// period of -3 hits the same frames as 3, because the sign of the divisor does not affect a zero
// remainder.
INSTANTIATE_TEST_SUITE_P(Phases, FrameSkipTest,
                         ::testing::Values(FrameSkipCase{0, 3, {0, 3, 6, 9}}, FrameSkipCase{1, 3, {1, 4, 7}},
                                           FrameSkipCase{4, 3, {1, 4, 7}}, FrameSkipCase{0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           // a negative dividend keeps its sign: -2 % 3 is not 0
                                           FrameSkipCase{5, 3, {2, 5, 8}}, FrameSkipCase{0, -3, {0, 3, 6, 9}}));

TEST_F(BriskTimeTest, FrameSkipFixedCountsPhysicsSteps) {
    CreateBriskTime();
    sim.RunFrames(1);  // BriskTime starts; physics steps reach it from the next frame on
    for (int i = 0; i < 12; ++i) {
        sim.RunFrames(1);
        EXPECT_EQ(BriskTime::FrameFixed(), i + 1);
        // With phase 0 and period 4, this holds at steps 4, 8 and 12 of the twelve.
        EXPECT_EQ(BriskTime::FrameSkipFixed(0, 4), (i + 1) % 4 == 0) << "step " << i + 1;
    }
}

TEST_F(BriskTimeTest, AZeroPeriodIsAnErrorNotACrash) {
    // An integer remainder by zero is undefined behaviour in C++, so the period has to be checked
    // before the division. No instance exists here, so the check cannot depend on one.
    EXPECT_THROW(BriskTime::FrameSkip(0, 0), std::invalid_argument);
    EXPECT_THROW(BriskTime::FrameSkipFixed(1, 0), std::invalid_argument);
}

TEST_F(BriskTimeTest, TheStartupRegistryCreatesTheFrameworksTwoSingletons) {
    // Goes through the registry instead of `CreateBriskTime`, so the object's name and scene
    // checked below are the registry's own choice.
    BriskKit::DesignPatterns::SingletonAutoLoadRegistry::CreateAll();
    ASSERT_NE(BriskTime::Instance(), nullptr);
    EXPECT_EQ(BriskTime::Instance()->name(), "BriskTime");
    EXPECT_EQ(BriskTime::Instance()->sceneObject().scene(), engine::SceneManager::persistentScene());
    // No frame has run: creation alone moves the counter from -1 to 0.
    EXPECT_EQ(BriskTime::Frame(), 0);
}

}  // namespace
}  // namespace BriskTimeTesting
