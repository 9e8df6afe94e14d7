#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
    engine::services::Attribution::Current().SendEvent("af_app_session", {{"af_session", ""}});
    backEnd.SendEvent("af_ads_watched", {{"af_placement", "INTERSTITIAL"}, {"af_revenue", "0.01"}});
    backEnd.SendEvent("quote", {{"text", "say \"hi\"\n"}});
    EXPECT_THAT(data.Lines("attribution.jsonl"),
                ElementsAre(R"({"event":"af_app_session","params":{"af_session":""}})",
                            R"({"event":"af_ads_watched","params":{"af_placement":"INTERSTITIAL","af_revenue":"0.01"}})",
                            R"({"event":"quote","params":{"text":"say \"hi\"\n"}})"));
    ASSERT_EQ(backEnd.Events().size(), 3u);
    EXPECT_EQ(backEnd.Events()[1].parameters.at("af_revenue"), "0.01");
}

TEST_F(LocalAttributionTest, EventsBeforeTrackingAreDroppedWithAWarning) {
    engine::LogCapture log;
    backEnd.SendEvent("af_app_session", {});
    EXPECT_TRUE(backEnd.Events().empty());
    EXPECT_TRUE(data.Lines("attribution.jsonl").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "af_app_session"), 1u);
}

TEST_F(LocalAttributionTest, AFileCutInsideALineHasItRemovedBeforeTheNextEvent) {
    std::ofstream(data.root() / "attribution.jsonl", std::ios::binary) << R"({"event":"af_app_sess)";
    backEnd.Start("k", "a");
    backEnd.StartTracking();
    backEnd.SendEvent("af_app_session", {{"af_session", ""}});
    EXPECT_THAT(data.Lines("attribution.jsonl"),
                ElementsAre(R"({"event":"af_app_session","params":{"af_session":""}})"));
}

}  // namespace
}  // namespace ServicesTests
