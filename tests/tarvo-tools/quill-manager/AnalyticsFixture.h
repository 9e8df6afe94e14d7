#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../../engine/services/TempDataDirectory.h"
#include "engine/core/WallClock.h"
#include "engine/loop/Simulation.h"
#include "engine/services/LocalGameAnalytics.h"
#include "tarvo-tools/quill-manager/Analytics.h"
#include "tarvo-tools/quill-manager/AnalyticsTime.h"

namespace QuillManagerTests {

using engine::services::AnalyticsEvent;
using engine::services::LocalGameAnalytics;
using TarvoTools::QuillManager::Analytics;
using TarvoTools::QuillManager::AnalyticsTime;
using TarvoTools::QuillManager::LevelEvent;
using TarvoTools::QuillManager::StepEvent;

/// A fresh run with no level records and no recorded events, a data folder of its own and the
/// simulated wall clock, which moves with the frames' real length (`Frame`) or when set (`SetBack`).
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Clear();
    }
    void TearDown() override {
        Analytics::Clear();
    }

    /// One frame that lasts `seconds` of real time.
    void Frame(double seconds) { simulation.loop().RunFrame(seconds); }
    /// Sets the wall clock back by `seconds` (as a user or the network may), within no frame.
    static void SetBack(double seconds) {
        engine::WallClock::UseSimulated(engine::WallClock::Now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                                       std::chrono::duration<double>(seconds)));
    }
    /// The clock's instance, started (its first frame has run).
    AnalyticsTime* StartedClock() {
        AnalyticsTime* time = AnalyticsTime::Current();
        simulation.RunFrames(1);
        return time;
    }

    static const std::vector<AnalyticsEvent>& Events() { return LocalGameAnalytics::Shared().Events(); }
    static std::vector<std::string> EventIds() {
        std::vector<std::string> ids;
        for (const AnalyticsEvent& event : Events()) ids.push_back(event.category + " " + event.eventId);
        return ids;
    }

    engine::Simulation simulation;
    ServicesTests::TempDataDirectory data;
};

}  // namespace QuillManagerTests
