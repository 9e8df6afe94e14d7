/*
 * Checks how the local attribution back end records events, both as JSON lines in
 * `attribution.jsonl` and as a bounded list in memory. The fixture pairs a temporary data
 * directory with the shared back end, so events go in through `SendEvent` and are read back from
 * both places. `Start` alone records nothing; `StartTracking` has to follow it. The remaining
 * tests cover the edges: a full memory, reused slots, an event sent too early and a file that ends
 * inside a line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../routines/AllocationCounter.h"
#include "TempDataDirectory.h"
#include "engine/core/Log.h"
#include "engine/services/Attribution.h"
#include "engine/services/LocalAttribution.h"

namespace ServicesTests {
namespace {

using engine::services::LocalAttribution;
using ::testing::ElementsAre;

class LocalAttributionTest : public ::testing::Test {
protected:

    TempDataDirectory data;
    LocalAttribution& backEnd = LocalAttribution::Shared();
};

TEST_F(LocalAttributionTest, EachEventWhileTrackingIsOneLineOfNameAndTextParameters) {
    backEnd.Start("dev-key", "id42");
    EXPECT_TRUE(backEnd.IsStopped());
    backEnd.StartTracking();
    EXPECT_FALSE(backEnd.IsStopped());
    // Goes through `Current()` while the next two go straight to `backEnd`; finding them together
    // in one file shows that both routes reach the same object.
    engine::services::Attribution::Current().SendEvent("af_app_session", {{"af_session", ""}});
    backEnd.SendEvent("af_ads_watched", {{"af_placement", "INTERSTITIAL"}, {"af_revenue", "0.01"}});
    // The quote and the newline inside the value must come out escaped, or this event would spread
    // over two lines of the file.
    backEnd.SendEvent("quote", {{"text", "say \"hi\"\n"}});
    EXPECT_THAT(data.Lines("attribution.jsonl"),
                ElementsAre(R"({"event":"af_app_session","params":{"af_session":""}})",
                            R"({"event":"af_ads_watched","params":{"af_placement":"INTERSTITIAL","af_revenue":"0.01"}})",
                            R"({"event":"quote","params":{"text":"say \"hi\"\n"}})"));
    ASSERT_EQ(backEnd.Events().size(), 3u);
    EXPECT_EQ(backEnd.Events()[1].parameters.at("af_revenue"), "0.01");
}

TEST_F(LocalAttributionTest, MemoryKeepsTheNewestEventsWithNothingLeftOfTheEventsBeforeThemInTheirSlots) {
    using Parameters = engine::services::Attribution::Parameters;
    backEnd.Start("k", "a");
    backEnd.StartTracking();
    // Kinds take turns so that reused slots go from four parameters to one, to none and back.
    const auto parametersOf = [](std::size_t i) -> Parameters {
        switch (i % 3) {
            case 0: return {{"af_placement", "BANNER"}, {"af_ad_unit_identifier", std::to_string(i)}, {"af_country_code", ""}, {"af_network_name", ""}};
            case 1: return {{"af_session", std::string(40, 'x') + std::to_string(i)}};
            default: return {};
        }
    };
    const std::size_t sent = LocalAttribution::MemoryCapacity * 2 + 5;
    for (std::size_t i = 0; i < sent; ++i) backEnd.SendEvent("event" + std::to_string(i), parametersOf(i));
    const std::vector<LocalAttribution::Event>& kept = backEnd.Events();
    // A full memory gives up its older half to make room. With a capacity of 100, 205 events are
    // sent: the list is full after 100, 150 and 200, event 201 cuts it to 50 before joining, and
    // the last five bring it to 55.
    ASSERT_EQ(kept.size(), LocalAttribution::MemoryCapacity / 2 + 5);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // Turns a place in memory into the number of the event sent: with 205 sent and 55 kept,
        // place 0 must hold event 150 and place 54 event 204.
        const std::size_t i = sent - kept.size() + k;
        EXPECT_EQ(kept[k], (LocalAttribution::Event{"event" + std::to_string(i), parametersOf(i)})) << i;
    }
    const std::vector<std::string> lines = data.Lines("attribution.jsonl");
    ASSERT_EQ(lines.size(), sent);
    EXPECT_EQ(lines[2], R"({"event":"event2","params":{}})");
    // 3 % 3 is 0, so this event has four parameters. They are written sorted by name, not in the
    // order given.
    EXPECT_EQ(lines[3], R"({"event":"event3","params":{"af_ad_unit_identifier":"3","af_country_code":"","af_network_name":"","af_placement":"BANNER"}})");
}

TEST_F(LocalAttributionTest, AdRecordsAllocateNothingInMemoryEvenInSlotsThatHeldOtherEvents) {
    using engine::testing::AllocationCount;
    using engine::testing::AllocationCountingActive;
    if (!AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    using Parameters = engine::services::Attribution::Parameters;
    LocalAttribution own;  // slots as made at start-up, not as earlier tests left the shared one's
    own.Start("k", "a");
    own.StartTracking();
    // Built once, before counting starts, so that the maps' own allocations stay out of the
    // measured loop.
    const Parameters adRecord = {{"af_placement", "BANNER"}, {"af_ad_unit_identifier", "unit"}, {"af_country_code", ""}, {"af_network_name", ""}};
    const Parameters session = {{"af_session", ""}};
    // A session event first takes a slot made for an ad record; the ad records after it fill the
    // memory twice over, so every slot is dropped and reused.
    own.SendEvent("af_app_session", session);
    own.SendEvent("af_ads_banner_watched", adRecord);
    const std::size_t before = AllocationCount();
    for (std::size_t i = 0; i < LocalAttribution::MemoryCapacity * 2; ++i) own.SendEvent("af_ads_banner_watched", adRecord);
    // The session's slot gets back the three entries it gave up from those kept aside, names with
    // their room included.
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(own.Events().back(), (LocalAttribution::Event{"af_ads_banner_watched", adRecord}));
}

TEST_F(LocalAttributionTest, EventsBeforeTrackingAreDroppedWithAWarning) {
    engine::LogCapture log;
    // Neither `Start` nor `StartTracking` has been called here, so the event must leave no trace
    // in memory or in the file.
    backEnd.SendEvent("af_app_session", {});
    EXPECT_TRUE(backEnd.Events().empty());
    EXPECT_TRUE(data.Lines("attribution.jsonl").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "af_app_session"), 1u);
}

TEST_F(LocalAttributionTest, AFileCutInsideALineHasItRemovedBeforeTheNextEvent) {
    // The temporary stream closes at the end of this statement, so the cut line is on disk before
    // the back end touches the file.
    std::ofstream(data.root() / "attribution.jsonl", std::ios::binary) << R"({"event":"af_app_sess)";
    backEnd.Start("k", "a");
    backEnd.StartTracking();
    backEnd.SendEvent("af_app_session", {{"af_session", ""}});
    EXPECT_THAT(data.Lines("attribution.jsonl"),
                ElementsAre(R"({"event":"af_app_session","params":{"af_session":""}})"));
}

}  // namespace
}  // namespace ServicesTests
