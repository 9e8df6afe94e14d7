/*
 * Checks how remote settings travel from a served JSON file, or from pairs set in the scene, into
 * plain variables. Attributes tie a key to a variable; the component under test reads the values,
 * writes those that parse, runs the update callbacks and reports the settings as analytics events.
 * The variables and the registered attributes are shared by the whole process, so the fixture
 * restores the variables before each test. A served file has to be in place before the remote
 * service starts, and the results arrive when the next frame runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "sdk/EasyRemoteConfig.h"
#include "tarvo-tools/quill-manager/Advertisement.h"
#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

namespace SdkTests {
namespace {

using ::testing::ElementsAre;
using TarvoTools::RemoteConfigs::OnRemoteConfigsUpdatedAttribute;
using TarvoTools::RemoteConfigs::RemoteConfigAttribute;

int remoteInt = 30;
float remoteFloat = 0.5f;
bool remoteBool = true;
int remoteBroken = 7;
int updatedCalls = 0;

// Constructing an attribute registers it under its key, and the type of the pointer decides how
// the served text is read. Within one source file these objects are built in order of definition,
// and the tests expect entries and events in that same order.
const RemoteConfigAttribute intAttribute{"SdkTestInt", "an integer", &remoteInt};
const RemoteConfigAttribute floatAttribute{"SdkTestFloat", "a float", &remoteFloat};
const RemoteConfigAttribute boolAttribute{"SdkTestBool", "a bool", &remoteBool};
const RemoteConfigAttribute brokenAttribute{"SdkTestBroken", "an integer served as nonsense", &remoteBroken};
// Registers a callback for the whole process. The tests use its count to check that one fetch
// brings exactly one update.
const OnRemoteConfigsUpdatedAttribute onUpdated{[] { ++updatedCalls; }};

constexpr const char* kServiceScene = R"([{"name": "RemoteConfig", "components": [
    {"type": "QuillSDK::EasyRemoteConfig", "initializeAtStart": true}]}])";

class EasyRemoteConfigTest : public SdkTest {
protected:
    // The variables outlive each test, so values written by one would otherwise become the
    // starting values of the next.
    void SetUp() override {
        SdkTest::SetUp();
        remoteInt = 30;
        remoteFloat = 0.5f;
        remoteBool = true;
        remoteBroken = 7;
        updatedCalls = 0;
    }

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything can read it.
    void ServeFile(const std::string& text) { std::ofstream(data().root() / "remote-config.json") << text; }

    // Loading problems fail the test but don't stop it. The result is null if the scene holds no
    // such component.
    QuillSDK::EasyRemoteConfig* LoadScene(const char* text) {
        const std::vector<std::string> problems =
            engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Main"), text, "Main.scene.json");
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        return engine::FindObjectOfType<QuillSDK::EasyRemoteConfig>();
    }

    /// The design events this test's settings sent, and the A/B event.
    static std::vector<std::string> RemoteEvents() {
        std::vector<std::string> events;
        // Settings registered elsewhere send events too, so only those with this file's key prefix
        // are kept, along with the A/B event.
        for (const std::string& event : DesignEvents())
            if (event.starts_with("EasyRemoteConfig:RemoteConfigs:SdkTest") ||
                event.starts_with("EasyRemoteConfig:ABTesting:"))
                events.push_back(event);
        return events;
    }
};

TEST_F(EasyRemoteConfigTest, ServedValuesArriveOneFrameAfterStartAndAreWrittenByTheFieldsTypes) {
    ServeFile(R"({"configs": {"SdkTestInt": "45", "SdkTestFloat": "2.25", "SdkTestBool": "false",
                              "SdkTestBroken": "4x5"}, "abTestId": "test_7", "abVariantId": "B"})");
    engine::LogCapture log;
    Boot();
    QuillSDK::EasyRemoteConfig* config = LoadScene(kServiceScene);
    ASSERT_NE(config, nullptr);
    // Booting and loading the scene apply nothing yet: the service becomes ready, and the values
    // are written, during the next frame.
    EXPECT_FALSE(remote().IsRemoteConfigsReady());
    EXPECT_EQ(remoteInt, 30);

    simulation().RunFrames(1);
    EXPECT_TRUE(remote().IsRemoteConfigsReady());
    EXPECT_TRUE(config->isRemoteConfigFetched());
    EXPECT_EQ(remoteInt, 45);
    EXPECT_FLOAT_EQ(remoteFloat, 2.25f);
    EXPECT_FALSE(remoteBool);
    EXPECT_EQ(remoteBroken, 7) << "a value that can't be read keeps the field's value";
    EXPECT_EQ(updatedCalls, 1);
    // Events carry the text as served, not the value in the field: the broken setting reports 4x5
    // although its variable stays 7.
    EXPECT_THAT(RemoteEvents(), ElementsAre("EasyRemoteConfig:RemoteConfigs:SdkTestInt:45",
                                            "EasyRemoteConfig:RemoteConfigs:SdkTestFloat:2.25",
                                            "EasyRemoteConfig:RemoteConfigs:SdkTestBool:false",
                                            "EasyRemoteConfig:RemoteConfigs:SdkTestBroken:4x5",
                                            "EasyRemoteConfig:ABTesting:test_7:B"));
    // Counted at run time because the registry also holds settings registered outside this file,
    // such as InterEvery.
    const std::string count = std::to_string(RemoteConfigAttribute::All().size());
    EXPECT_TRUE(log.Contains("[EasyRemoteConfig] Initialize on GameAnalytics with " + count + " remote configs"));
    EXPECT_TRUE(log.Contains("[EasyRemoteConfig] Remote configs fetched"));
    EXPECT_TRUE(log.Contains("[EasyRemoteConfig] SdkTestInt -> 45"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SdkTestBroken"), 1u);

    simulation().RunFrames(3);
    EXPECT_EQ(updatedCalls, 1) << "one fetch, one update";
}

TEST_F(EasyRemoteConfigTest, ARemoteInterEveryOf45SetsTheInterstitialGapAndIsReported) {
    using TarvoTools::QuillManager::Advertisement;
    ServeFile(R"({"configs": {"InterEvery": "45"}})");
    Boot();
    LoadScene(kServiceScene);
    simulation().RunFrames(1);
    EXPECT_EQ(Advertisement::showAdsEvery, 45);
    // Looks through all design events, because RemoteEvents would drop a key that doesn't start
    // with SdkTest.
    EXPECT_THAT(DesignEvents(), ::testing::Contains("EasyRemoteConfig:RemoteConfigs:InterEvery:45"));
}

// With nothing served, the events report each variable's current value, so the bool appears as
// True, where a served value keeps its own spelling. The A/B test and variant ids are both empty,
// which leaves the two colons at the end of the last event.
TEST_F(EasyRemoteConfigTest, WithoutServedValuesEachSettingKeepsItsValueAndTheFetchStillCompletes) {
    Boot();
    QuillSDK::EasyRemoteConfig* config = LoadScene(kServiceScene);
    simulation().RunFrames(1);
    ASSERT_TRUE(config->isRemoteConfigFetched());
    EXPECT_EQ(remoteInt, 30);
    EXPECT_THAT(RemoteEvents(), ElementsAre("EasyRemoteConfig:RemoteConfigs:SdkTestInt:30",
                                            "EasyRemoteConfig:RemoteConfigs:SdkTestFloat:0.5",
                                            "EasyRemoteConfig:RemoteConfigs:SdkTestBool:True",
                                            "EasyRemoteConfig:RemoteConfigs:SdkTestBroken:7",
                                            "EasyRemoteConfig:ABTesting::"));
}

TEST_F(EasyRemoteConfigTest, WhenRemoteConfigFetchedWaitsForTheFirstFetchAndRunsAtOnceAfterIt) {
    Boot();
    QuillSDK::EasyRemoteConfig* config = LoadScene(kServiceScene);
    std::vector<std::string> runs;
    // The action reads the variable when it runs, not when it is registered. Seeing 12 rather than
    // 30 proves that the values were written first.
    config->WhenRemoteConfigFetched([&] { runs.push_back("early:" + std::to_string(remoteInt)); });
    ServeFile(R"({"configs": {"SdkTestInt": "12"}})");
    // The file was written after the boot, so the service is reset and started again to pick it
    // up.
    remote().Reset();
    remote().Start();
    EXPECT_TRUE(runs.empty());
    simulation().RunFrames(1);
    EXPECT_THAT(runs, ElementsAre("early:12")) << "runs after the values were applied";
    config->WhenRemoteConfigFetched([&] { runs.push_back("late"); });
    // No frame has run since the second action was handed over: once a fetch is complete, an
    // action runs within the call.
    EXPECT_THAT(runs, ElementsAre("early:12", "late"));
    simulation().RunFrames(2);
    EXPECT_EQ(runs.size(), 2u) << "each action runs once";
}

// The served file says 45 and the scene's pair says 99, so the result shows which source was used.
// A key that no attribute registers is passed over, and a setting without a pair, such as the
// float, keeps its value.
TEST_F(EasyRemoteConfigTest, DebugModeUsesTheDesignersPairsWithoutTheService) {
    ServeFile(R"({"configs": {"SdkTestInt": "45"}})");
    engine::LogCapture log;
    QuillSDK::EasyRemoteConfig* config = LoadScene(R"([{"name": "RemoteConfig", "components": [
        {"type": "QuillSDK::EasyRemoteConfig", "initializeAtStart": true, "forceDebug": true,
         "debugRemoteConfigs": [{"key": "SdkTestInt", "value": "99"}, {"key": "SdkTestBool", "value": "False"},
                                {"key": "NoSuchKey", "value": "1"}]}]}])");
    simulation().RunFrames(1);
    EXPECT_TRUE(config->isRemoteConfigFetched());
    EXPECT_EQ(remoteInt, 99);
    // The pair spells the value False with a capital, while the served file in the first test uses
    // lower case. Both are read.
    EXPECT_FALSE(remoteBool);
    EXPECT_FLOAT_EQ(remoteFloat, 0.5f);
    EXPECT_EQ(updatedCalls, 1);
    EXPECT_TRUE(RemoteEvents().empty()) << "debug values are not reported";
    const std::string count = std::to_string(RemoteConfigAttribute::All().size());
    EXPECT_TRUE(log.Contains("[EasyRemoteConfig] Initialize on DEBUG with " + count + " remote configs"));
    EXPECT_TRUE(log.Contains("[EasyRemoteConfig] SdkTestInt -> 99"));
}

TEST_F(EasyRemoteConfigTest, TheRegisteredSettingsCarryTheirKeyTypeAndCurrentValue) {
    QuillSDK::EasyRemoteConfig* config = LoadScene(R"([{"name": "RemoteConfig", "components": [
        {"type": "QuillSDK::EasyRemoteConfig", "initializeAtStart": false}]}])");
    simulation().RunFrames(1);
    EXPECT_TRUE(config->remoteConfigs().empty()) << "not initialised at start";
    // Fills the list within the call, with no frame needed. Each entry takes its type name from
    // the variable's type and its value from the variable's current content.
    config->Initialize();
    std::vector<std::string> ours;
    for (const QuillSDK::RemoteConfig& entry : config->remoteConfigs())
        if (entry.key.starts_with("SdkTest")) ours.push_back(entry.key + " " + entry.type + " " + entry.value);
    EXPECT_THAT(ours, ElementsAre("SdkTestInt Int 30", "SdkTestFloat Float 0.5", "SdkTestBool Bool True",
                                  "SdkTestBroken Int 7"));
}

}  // namespace
}  // namespace SdkTests
