/*
 * Starts the SDK through the fixture and checks what each start leaves behind: the persistent
 * objects, the events recorded by the local analytics and attribution services, and the stored
 * flags and counters. Each test has a data folder of its own, so its first Boot acts as the first
 * launch after an install, unless the test stores prefs beforehand. Reboot clears the analytics
 * events and unloads the prefs but keeps the files, so the event lists describe one start while
 * the stored counts carry on from start to start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Advertising.h"

namespace SdkTests {
namespace {

using ::testing::ElementsAre;

TEST_F(SdkTest, StartUpMakesThePersistentServicesOnceAndInitialisesInOrder) {
    // The capture has to exist before Boot, because the lines checked below are logged during it.
    engine::LogCapture log;
    Boot();
    for (const char* name : {"AttributionManager", "TarvoSDK", "GameAnalytics"}) {
        engine::SceneObject* object = engine::SceneObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->scene()->name(), "DontDestroyOnLoad") << name;
    }
    ASSERT_NE(QuillSDK::TarvoSDK::Instance(), nullptr);
    EXPECT_EQ(&engine::services::Advertising::Current(), QuillSDK::TarvoSDK::Advertisement())
        << "the SDK's advertisement manager serves the game's ads";
    EXPECT_NE(QuillSDK::TarvoSDK::Analytics(), nullptr);
    EXPECT_NE(QuillSDK::TarvoSDK::CrossPromo(), nullptr);

    // Only these three lines are picked from the log, so other messages may come between them,
    // while a swapped, absent or repeated one changes the list.
    std::vector<std::string> order;
    for (const engine::LogEntry& entry : log.entries())
        for (const char* line : {"Advertisement configuration not present",
                                 "Cross Promo sdk is not imported, will return default value: true",
                                 "Social SDK: app activated"})
            if (entry.message == line) order.push_back(line);
    EXPECT_THAT(order, ElementsAre("Advertisement configuration not present",
                                   "Cross Promo sdk is not imported, will return default value: true",
                                   "Social SDK: app activated"));
    EXPECT_TRUE(remote().IsStarted()) << "the game-analytics manager starts the service";
    EXPECT_FALSE(attribution().IsStopped());
    EXPECT_EQ(attribution().AppId(), "id123");

    const std::size_t objects = engine::SceneObject::Find("TarvoSDK")->scene()->rootCount();
    Boot();
    EXPECT_EQ(engine::SceneObject::Find("TarvoSDK")->scene()->rootCount(), objects)
        << "a second start-up finds \"TarvoSDK\" and makes nothing";
}

TEST_F(SdkTest, OnlyTheFirstStartSendsInstallEventsAndEachStartCountsItsLaunch) {
    Boot();
    EXPECT_THAT(DesignEvents(), ElementsAre("FirstAppLaunch", "AppLaunch=1"));
    EXPECT_THAT(AttributionNames(), ElementsAre("af_app_install2", "af_app_session"));
    EXPECT_EQ(engine::services::LocalSocialSdk::Shared().activations(), 1);

    Reboot();
    EXPECT_THAT(DesignEvents(), ElementsAre("AppLaunch=2"));
    EXPECT_THAT(AttributionNames(), ElementsAre("af_app_session"));

    Reboot();
    EXPECT_THAT(DesignEvents(), ElementsAre("AppLaunch=3"));

    // Reboot leaves the file in place, so it holds the whole history: one install line and three
    // session lines for three starts.
    EXPECT_THAT(data().Lines("attribution.jsonl"),
                ElementsAre(R"({"event":"af_app_install2","params":{"af_install":""}})",
                            R"({"event":"af_app_session","params":{"af_session":""}})",
                            R"({"event":"af_app_session","params":{"af_session":""}})",
                            R"({"event":"af_app_session","params":{"af_session":""}})"));
    EXPECT_EQ(engine::Prefs::GetInt("AppInstalledEventFired"), 1);
    // The fallback passed here is 1, so reading 0 proves that the flag was stored; a missing key
    // would give 1.
    EXPECT_EQ(engine::Prefs::GetInt("FirstLaunch", 1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("SessionCount"), 3);
}

TEST_F(SdkTest, AnAppUpdatedFromAVersionThatSentItsFirstLaunchSendsItNoMore) {
    // The game-analytics manager keeps its own flag: an install flag lost (say, by an older build
    // that did not store it) must not report a second first launch.
    engine::Prefs::SetInt("FirstLaunch", 0);
    Boot();
    EXPECT_THAT(DesignEvents(), ElementsAre("AppLaunch=1"));
    // The two flags work apart: AppInstalledEventFired was never stored here, so the install event
    // still goes out although FirstLaunch holds back FirstAppLaunch.
    EXPECT_THAT(AttributionNames(), ElementsAre("af_app_install2", "af_app_session"));
}

TEST_F(SdkTest, TheLaunchCountStopsAtItsLimitAndSaysSo) {
    engine::Prefs::SetInt("FirstLaunch", 0);
    // One below the largest 32-bit int: the first start can still count up to 2147483647, the next
    // has no room left.
    engine::Prefs::SetInt("SessionCount", 2147483646);
    Boot();
    EXPECT_THAT(DesignEvents(), ElementsAre("AppLaunch=2147483647"));
    // Capturing begins after the first Boot, so the single warning counted belongs to the start
    // that found the count already full.
    engine::LogCapture log;
    Reboot();
    EXPECT_THAT(DesignEvents(), ElementsAre("AppLaunch=2147483647")) << "the count never wraps round";
    EXPECT_EQ(engine::Prefs::GetInt("SessionCount"), 2147483647);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the session count is at its limit 2147483647"), 1u);
}

TEST_F(SdkTest, LevelAndDesignEventsReachGameAnalyticsOnlyWithALogLineForAttribution) {
    Boot();
    // Drops what start-up recorded, so that the lists below hold only the calls made here.
    analytics().Clear();
    attribution().Reset();
    attribution().StartTracking();
    engine::LogCapture log;
    QuillSDK::AnalyticsManager& sdk = *QuillSDK::TarvoSDK::Analytics();
    sdk.LevelStarted("Level_0001");
    sdk.LevelPassed("Level_0001");
    sdk.LevelFailed("Level_0002");
    sdk.CustomEvent("Shop:Open", 3.0f);
    // The number is padded to four digits, so 7 and "Level_0007" lead to the same record.
    sdk.GetLevel(7).Started();
    EXPECT_EQ(&sdk.GetLevel("Level_0007"), &sdk.GetLevel(7)) << "one record per level";
    std::vector<std::string> ids;
    for (const auto& event : analytics().Events()) ids.push_back(event.category + " " + event.eventId);
    EXPECT_THAT(ids, ElementsAre("progression Start:Level_0001", "progression Complete:Level_0001",
                                 "progression Fail:Level_0002", "design Shop:Open",
                                 "progression Start:Level_0007"));
    EXPECT_TRUE(attribution().Events().empty());
    // One line for each of the five calls above, the one made through a level record included.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "is not sent to attribution"), 5u);
}

}  // namespace
}  // namespace SdkTests
