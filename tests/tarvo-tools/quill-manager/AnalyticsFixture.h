#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../../engine/services/TempDataDirectory.h"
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

/// A fresh run with no level records and no recorded events, a data folder of its own and a wall
/// clock that only moves when the test says so (`Advance`, or `perFrame` seconds each frame).
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Clear();
        LocalGameAnalytics::Shared().Clear();
        AnalyticsTime::SetClock([this] { return now; });
    }
    void TearDown() override {
        AnalyticsTime::SetClock({});
        Analytics::Clear();
        LocalGameAnalytics::Shared().Clear();
    }

    void Advance(double seconds) {
        now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
    /// One frame during which the wall clock moves `seconds`.
    void Frame(double seconds) {
        Advance(seconds);
        simulation.RunFrames(1);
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
    std::chrono::system_clock::time_point now{std::chrono::hours(1000)};
};

}  // namespace QuillManagerTests
