/*
 * Measures when the haptic manager plays pulses, and of which kind, by reading what the local
 * back-end recorded. One-shot calls reach the back-end at once, while continuous requests are kept
 * for a short buffer time and turned into pulses by the frames that follow, spaced by a delay. The
 * tests therefore make requests, run frames, and then compare the kinds, counts and time stamps of
 * the pulses. Shared game time drives both the buffer and the delay, so stopping it freezes both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "brisk/time/BriskTime.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"
#include "engine/services/LocalHaptics.h"
#include "gameplay-utils/HapticManager.h"

namespace Utils::testing {
namespace {

using engine::services::HapticKind;
using engine::services::HapticPulse;
using engine::services::LocalHaptics;

/// A headless run with the game's shared time and a haptic manager; every pulse lands in the local
/// back-end, whose game times are the frames' `BriskTime::Current()` (the engine's scaled time).
class HapticManagerTest : public ::testing::Test {
protected:
    explicit HapticManagerTest(double frameDelta = 1.0 / 60.0) : sim(frameDelta) {
        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
        sim.RunFrames(3);  // shared time under way
    }

    static LocalHaptics& pulses() { return LocalHaptics::Shared(); }
    static HapticManager& manager() { return *HapticManager::Instance(); }

    /// Makes `request` once per frame for `seconds` of game time.
    void RequestEachFrame(double seconds, const std::function<void()>& request) {
        // The loop ends on shared time, so it must not be used while the time scale is 0: the end
        // would never be reached.
        const float end = BriskTime::Current() + static_cast<float>(seconds);
        while (BriskTime::Current() < end) {
            request();
            sim.RunFrames(1);
        }
    }

    static std::vector<float> Intervals(const std::vector<HapticPulse>& played) {
        // Gives one interval fewer than there are pulses, and an empty list for none or one.
        std::vector<float> intervals;
        for (std::size_t i = 1; i < played.size(); ++i) intervals.push_back(played[i].time - played[i - 1].time);
        return intervals;
    }

    engine::Simulation sim;
};

TEST_F(HapticManagerTest, OneShotsPlayAtOnce) {
    struct Case {
        void (HapticManager::*play)();
        HapticKind kind;
    };
    const std::vector<Case> cases = {{&HapticManager::Success, HapticKind::Success},
                                     {&HapticManager::Failure, HapticKind::Failure},
                                     {&HapticManager::LightImpact, HapticKind::LightImpact},
                                     {&HapticManager::MediumImpact, HapticKind::MediumImpact},
                                     {&HapticManager::HeavyImpact, HapticKind::HeavyImpact}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::services::ToString(c.kind));
        (manager().*c.play)();
        // Taking the pulses also empties the back-end, so the next case counts only its own.
        const std::vector<HapticPulse> played = pulses().TakePulses();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].kind, c.kind);
    }
    // 30 frames are half a second, several times the default delay of 0.1 s, so a repeat would
    // have shown up.
    sim.RunFrames(30);
    EXPECT_TRUE(pulses().Pulses().empty()) << "a one-shot is no continuous request";
}

TEST_F(HapticManagerTest, OneContinuousRequestGivesOnePulseAtTheNextFrame) {
    manager().HeavyImpactContinuous();
    EXPECT_TRUE(pulses().Pulses().empty()) << "continuous pulses come from the frame";

    sim.RunFrames(1);
    ASSERT_EQ(pulses().Pulses().size(), 1u);
    EXPECT_EQ(pulses().Pulses()[0].kind, HapticKind::HeavyImpact);

    sim.RunSeconds(0.5);
    EXPECT_EQ(pulses().Pulses().size(), 1u) << "the request ran out 0.05 s after it was made";
    // After 0.5 s both the delay and the request are over. Resetting the wait as well leaves the
    // expired request as the sole reason for silence.
    manager().Reset();
    sim.RunFrames(1);
    EXPECT_EQ(pulses().Pulses().size(), 1u) << "a reset lets the next pulse come at once, not an expired request";
}

TEST_F(HapticManagerTest, TheStrongestRequestInForceWins) {
    struct Case {
        const char* what;
        std::vector<void (HapticManager::*)()> requests;
        HapticKind kind;
    };
    const std::vector<Case> cases = {
        {"light and heavy", {&HapticManager::LightImpactContinuous, &HapticManager::HeavyImpactContinuous},
         HapticKind::HeavyImpact},
        {"heavy and light", {&HapticManager::HeavyImpactContinuous, &HapticManager::LightImpactContinuous},
         HapticKind::HeavyImpact},
        {"light and medium", {&HapticManager::LightImpactContinuous, &HapticManager::MediumImpactContinuous},
         HapticKind::MediumImpact},
        {"light alone", {&HapticManager::LightImpactContinuous}, HapticKind::LightImpact},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RequestEachFrame(1.0, [&] {
            for (auto request : c.requests) (manager().*request)();
        });
        sim.RunSeconds(0.2);  // the requests run out before the next case
        // Clears what is left of the delay, so the first pulse of the next case is not held back
        // by this one.
        manager().Reset();
        const std::vector<HapticPulse> played = pulses().TakePulses();
        // Gaps are at most 0.1 s plus one frame, about 0.117 s. The first pulse and eight such
        // gaps take about 0.93 s, so one second holds at least nine.
        ASSERT_GE(played.size(), 9u);
        EXPECT_TRUE(std::all_of(played.begin(), played.end(), [&](const HapticPulse& p) { return p.kind == c.kind; }));
    }
}

TEST_F(HapticManagerTest, ByDefaultARequestEveryFramePulsesEveryTenthOfASecond) {
    RequestEachFrame(2.0, [] { manager().MediumImpactContinuous(); });
    // Each request is made before its frame runs, so the last one carries the time before the
    // final frame, one delta earlier than now.
    const float lastRequest = engine::Time::time() - engine::Time::deltaTime();
    sim.RunSeconds(1.0);

    const std::vector<HapticPulse> played = pulses().TakePulses();
    ASSERT_GE(played.size(), 18u);
    for (float interval : Intervals(played)) {
        EXPECT_GE(interval, 0.1f - 1e-4f);
        EXPECT_LE(interval, 0.1f + 1.0f / 60.0f + 1e-4f) << "the next frame once the delay has passed";
    }
    // A pulse may still come after the last request, but only within the 0.05 s for which that
    // request stays in force.
    EXPECT_LE(played.back().time, lastRequest + 0.05f + 1e-4f) << "nothing after the last request ran out";
}

TEST_F(HapticManagerTest, SwitchedOffNothingPlaysAndNewRequestsAreNotRecorded) {
    HapticManager::enableVibration = false;
    manager().Success();
    manager().Failure();
    manager().LightImpact();
    manager().MediumImpact();
    manager().HeavyImpact();
    RequestEachFrame(1.0, [] {
        manager().LightImpactContinuous();
        manager().MediumImpactContinuous();
        manager().HeavyImpactContinuous();
    });
    EXPECT_TRUE(pulses().Pulses().empty());

    HapticManager::enableVibration = true;
    RequestEachFrame(0.5, [] { manager().HeavyImpactContinuous(); });
    ASSERT_FALSE(pulses().Pulses().empty());
    HapticManager::enableVibration = false;
    // Taken after the last recorded request, so adding the buffer gives an upper limit for any
    // pulse that request can still cause.
    const float switchedOff = BriskTime::Current();
    RequestEachFrame(1.0, [] { manager().HeavyImpactContinuous(); });
    EXPECT_LE(pulses().Pulses().back().time, switchedOff + manager().buffer + 1e-4f)
        << "requests recorded before the switch went off run out within the buffer";
}

TEST_F(HapticManagerTest, APausedGameKeepsTheRequestButPulsesNoMore) {
    RequestEachFrame(0.3, [] { manager().LightImpactContinuous(); });
    const std::size_t beforePause = pulses().Pulses().size();
    ASSERT_GE(beforePause, 3u);

    // With the clock stopped, the request cannot age out and the next pulse cannot fall due; the
    // steps below show each of these separately.
    engine::Time::SetTimeScale(0.0f);
    sim.RunFrames(120);
    EXPECT_EQ(pulses().Pulses().size(), beforePause) << "shared time stands still, so the next pulse never falls due";

    // Makes a pulse due without moving time. Exactly one follows, as the delay that starts after
    // it cannot pass either.
    manager().Reset();
    sim.RunFrames(1);
    EXPECT_EQ(pulses().Pulses().size(), beforePause + 1) << "the request made before the pause is still in force";
    sim.RunFrames(120);
    EXPECT_EQ(pulses().Pulses().size(), beforePause + 1);

    engine::Time::SetTimeScale(1.0f);
    RequestEachFrame(0.5, [] { manager().LightImpactContinuous(); });
    // The pulse after the reset is one of the five. Half a second with gaps of at most 0.117 s
    // adds at least four more, the fourth by about 0.47 s.
    EXPECT_GE(pulses().Pulses().size(), beforePause + 5) << "pulses come again once time moves";
}

/// Frames of 1 ms, so that intervals show the random draw rather than the frame length.
class HapticManagerRandomTest : public HapticManagerTest {
protected:
    HapticManagerRandomTest() : HapticManagerTest(0.001) {}
};

TEST_F(HapticManagerRandomTest, RandomShortensIntervalsWithinTheFraction) {
    struct Case {
        float random;
        float shortest;  ///< the intervals stay in [shortest, delay]
        bool varies;
    };
    // A fraction outside [0, 1] is held to it: intervals are never longer than the delay or negative.
    const std::vector<Case> cases = {{0.5f, 0.05f, true}, {0.0f, 0.1f, false}, {-1.0f, 0.1f, false}, {1.5f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        manager().SetRandom(c.random);
        manager().Reset();
        RequestEachFrame(10.0, [] { manager().HeavyImpactContinuous(); });
        sim.RunSeconds(0.2);
        const std::vector<float> intervals = Intervals(pulses().TakePulses());
        // Ten seconds at up to 0.1 s plus a 1 ms frame give well over 90 intervals, enough for the
        // draw to spread. It also guarantees that the iterators below point at real elements.
        ASSERT_GE(intervals.size(), 90u);
        const auto [shortest, longest] = std::minmax_element(intervals.begin(), intervals.end());
        // The margin of 0.0015 s is one and a half frames, as pulses can only fall on frame times.
        EXPECT_GE(*shortest, c.shortest - 0.0015f);
        EXPECT_LE(*longest, 0.1f + 0.0015f);
        if (c.varies) {
            // Asks for at least half of the possible width: for 0.5 that is 0.5 × (0.1 - 0.05) =
            // 0.025 s.
            EXPECT_GT(*longest - *shortest, 0.5f * (0.1f - c.shortest)) << "the draw spreads the intervals";
        }
    }
}

TEST_F(HapticManagerTest, TuningLoadsFromTheSceneAndPacesThePulses) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Haptics");
    const std::vector<std::string> problems = engine::LoadSceneFromText(*scene, R"([
        {"id": "haptics", "name": "Haptics", "components": [
            {"type": "Utils::HapticManager", "delay": 0.25, "buffer": 0.1, "random": 0}]}])", "haptics.scene.json");
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // Confirms that the shared instance is the component loaded from the scene; otherwise the
    // timings below would test the default tuning.
    ASSERT_EQ(&manager().sceneObject(), engine::SceneObject::Find("Haptics"));
    EXPECT_FLOAT_EQ(manager().buffer, 0.1f);

    RequestEachFrame(1.5, [] { manager().LightImpactContinuous(); });
    const std::vector<float> intervals = Intervals(pulses().TakePulses());
    ASSERT_GE(intervals.size(), 5u);
    // The centre and tolerance together accept 0.25 s up to 0.25 s plus one frame of 1/60 s: a
    // pulse that falls due between frames waits for the next one.
    for (float interval : intervals) EXPECT_NEAR(interval, 0.25f + 1.0f / 120.0f, 1.0f / 120.0f + 1e-4f);
}

}  // namespace
}  // namespace Utils::testing
