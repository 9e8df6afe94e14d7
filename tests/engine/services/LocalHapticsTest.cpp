/*
 * Checks that haptic pulses sent through `Haptics::Current()` reach the local back end, which
 * stores them with both clocks and logs one line per pulse, or reach an installed service instead.
 * The back end is shared, so the fixture empties it before and after a test. Two tests guard its
 * memory use: playing and logging must not allocate, and the pulse buffer must stay in place when
 * it overflows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../routines/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalHaptics.h"

namespace ServicesTests {
namespace {

using engine::services::HapticKind;
using engine::services::HapticPulse;
using engine::services::Haptics;
using engine::services::LocalHaptics;

class LocalHapticsTest : public ::testing::Test {
protected:
    void SetUp() override { backEnd.Clear(); }
    void TearDown() override {
        backEnd.Clear();
        // Puts the local back end in charge again even when a test ends early with its own service
        // installed.
        Haptics::Install(nullptr);
    }

    engine::Simulation sim{0.02};
    LocalHaptics& backEnd = LocalHaptics::Shared();
};

TEST_F(LocalHapticsTest, EachPulseIsKeptWithBothClocksAndLoggedOnce) {
    // At half speed game time falls behind unscaled time, so a pulse with the two clocks swapped
    // would be caught.
    engine::Time::SetTimeScale(0.5f);
    sim.RunFrames(10);
    // No frame runs after this point, so both readings stay valid for all five pulses and can be
    // compared exactly.
    const float unscaled = engine::Time::unscaledTime();
    const float game = engine::Time::time();
    ASSERT_NE(unscaled, game) << "the clocks must differ for the test to tell them apart";

    struct Case {
        HapticKind kind;
        const char* line;
    };
    const std::vector<Case> cases = {{HapticKind::Success, "Haptic pulse: Success"},
                                     {HapticKind::Failure, "Haptic pulse: Failure"},
                                     {HapticKind::LightImpact, "Haptic pulse: LightImpact"},
                                     {HapticKind::MediumImpact, "Haptic pulse: MediumImpact"},
                                     {HapticKind::HeavyImpact, "Haptic pulse: HeavyImpact"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh capture per case, so the single entry expected below belongs to this pulse.
        engine::LogCapture log;
        Haptics::Current().Play(c.kind);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Info);
        EXPECT_EQ(log.entries()[0].message, c.line);
        EXPECT_EQ(backEnd.TakePulses(), (std::vector<HapticPulse>{{c.kind, unscaled, game}}));
        EXPECT_TRUE(backEnd.Pulses().empty()) << "taken pulses are forgotten";
    }
}

TEST_F(LocalHapticsTest, TheFirstPulseOfEachKindAndItsLogLineAllocateNothing) {
    if (!engine::testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    std::size_t lines = 0;
    // The sink just counts, so it adds no allocation of its own. It is registered before the first
    // reading, which keeps the cost of registering out of the result.
    const int sink = engine::Log::AddSink([&lines](const engine::LogEntry&) { ++lines; });
    const std::size_t before = engine::testing::AllocationCount();
    for (const HapticKind kind : {HapticKind::Success, HapticKind::Failure, HapticKind::LightImpact,
                                  HapticKind::MediumImpact, HapticKind::HeavyImpact})
        Haptics::Current().Play(kind);
    // Read before the sink is removed and the checks run, so the difference covers the five `Play`
    // calls alone.
    const std::size_t made = engine::testing::AllocationCount() - before;
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(lines, 5u);
    EXPECT_EQ(backEnd.Pulses().size(), 5u);
}

TEST_F(LocalHapticsTest, KeepsTheLatestPulsesInAFixedBuffer) {
    // Taken while the buffer is still empty: finding the same address at the end shows that the
    // room was there from the start and that nothing was moved.
    const HapticPulse* storage = backEnd.Pulses().data();
    for (std::size_t i = 0; i < LocalHaptics::Capacity; ++i) backEnd.Play(HapticKind::LightImpact);
    // Two more than fit, of kinds that differ from the filler, so the last two places show that
    // the newest pulses were kept in order.
    backEnd.Play(HapticKind::HeavyImpact);
    backEnd.Play(HapticKind::Success);

    const std::vector<HapticPulse>& kept = backEnd.Pulses();
    ASSERT_EQ(kept.size(), LocalHaptics::Capacity);
    EXPECT_EQ(kept.data(), storage) << "a full buffer drops the oldest pulse instead of growing";
    EXPECT_EQ(kept[kept.size() - 2].kind, HapticKind::HeavyImpact);
    EXPECT_EQ(kept.back().kind, HapticKind::Success);
}

TEST_F(LocalHapticsTest, AnInstalledPackageReceivesThePulsesUntilUninstalled) {
    struct Recording final : Haptics {
        void Play(HapticKind kind) override { played.push_back(kind); }
        std::vector<HapticKind> played;
    } device;

    Haptics::Install(&device);
    Haptics::Current().Play(HapticKind::Failure);
    EXPECT_EQ(device.played, std::vector<HapticKind>{HapticKind::Failure});
    EXPECT_TRUE(backEnd.Pulses().empty());

    // `device` is destroyed when the test body ends, before `TearDown` runs, so it must be
    // uninstalled here.
    Haptics::Install(nullptr);
    Haptics::Current().Play(HapticKind::Success);
    EXPECT_EQ(device.played.size(), 1u);
    ASSERT_EQ(backEnd.Pulses().size(), 1u);
    EXPECT_EQ(backEnd.Pulses()[0].kind, HapticKind::Success);
}

}  // namespace
}  // namespace ServicesTests
