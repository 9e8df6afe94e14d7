/*
 * Checks the panel that lists the SDK's settings and the state of its services as lines of text.
 * One static call opens it, creating the panel or reusing the one that exists; closing hides it
 * and gives its lines back to a pool. The tests read the lines back as strings and compare their
 * wording, number and order, with the services started or not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "sdk/IntegrationChecker.h"

namespace SdkTests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(SdkTest, ThePanelShowsTheConfigurationAndServiceStatesButNeverTheSecret) {
    // Opened before the start-up, so that anything logged there is searched for the secret as
    // well.
    engine::LogCapture log;
    Boot();
    QuillSDK::IntegrationChecker::ShowIntegrationChecker();
    QuillSDK::IntegrationChecker* panel = QuillSDK::IntegrationChecker::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_THAT(panel->Lines(),
                ElementsAre("-- QUILL --", "Studio Name:Test Studio", "Game Name:Test Game", "State:Live",
                            "-- SOCIAL --", "Initialized:Yes", "App ID:social-1", "-- GAME ANALYTICS --",
                            "Initialized:Yes", "Game Key:ga-game-key", "Secret Key:Configured", "-- ATTRIBUTION --",
                            "Initialized:Yes", "App Key:attr-dev-key", "App ID:id123"));
    // The panel may say only that a key is configured. The value itself must also stay out of the
    // log and out of both event files.
    for (const engine::LogEntry& entry : log.entries()) EXPECT_THAT(entry.message, Not(HasSubstr(kSecret)));
    for (const std::string& line : data().Lines("analytics.jsonl")) EXPECT_THAT(line, Not(HasSubstr(kSecret)));
    for (const std::string& line : data().Lines("attribution.jsonl")) EXPECT_THAT(line, Not(HasSubstr(kSecret)));
}

TEST_F(SdkTest, BeforeStartUpTheServicesReadNotInitialised) {
    QuillSDK::IntegrationChecker::ShowIntegrationChecker();
    const std::vector<std::string> lines = QuillSDK::IntegrationChecker::Instance()->Lines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[5], "Initialized:No");
    EXPECT_EQ(lines[8], "Initialized:No");
    EXPECT_EQ(lines[12], "Initialized:No");
}

// The child count is taken while the panel is open: a second open must not add lines, and
// reopening after a close must reuse the old ones.
TEST_F(SdkTest, ASecondOpenDoesNothingAndClosingReturnsEveryLineToThePool) {
    Boot();
    QuillSDK::IntegrationChecker::ShowIntegrationChecker();
    QuillSDK::IntegrationChecker* panel = QuillSDK::IntegrationChecker::Instance();
    const engine::Transform& content = panel->content->sceneObject().transform();
    const std::size_t children = content.childCount();
    QuillSDK::IntegrationChecker::ShowIntegrationChecker();
    EXPECT_EQ(panel->Lines().size(), 15u);
    EXPECT_EQ(content.childCount(), children);

    panel->closeButton->onClick.Invoke();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(panel->Lines().empty());
    EXPECT_FALSE(panel->sceneObject().activeSelf());

    QuillSDK::IntegrationChecker::ShowIntegrationChecker();
    // Closing only deactivates the panel, so the same instance comes back.
    EXPECT_EQ(QuillSDK::IntegrationChecker::Instance(), panel);
    EXPECT_EQ(panel->Lines().size(), 15u);
    EXPECT_EQ(content.childCount(), children) << "the lines come back from the pool";
}

TEST_F(SdkTest, WithoutASecretKeyThePanelSaysItIsMissing) {
    // Replaces the fixture's settings with ones that have no secret key entry. The content is then
    // opened again so that the new file is read.
    std::ofstream(data().root() / "assets" / "resources" / "TarvoSettings.asset.json")
        << R"({"type": "QuillSDK::TarvoSettings", "studioName": "S", "iOs": {"gameAnalyticsGameKey": "k"}})";
    engine::Content::Initialise(data().root() / "assets");
    QuillSDK::IntegrationChecker::ShowIntegrationChecker();
    EXPECT_THAT(QuillSDK::IntegrationChecker::Instance()->Lines(), ::testing::Contains("Secret Key:Missing"));
}

}  // namespace
}  // namespace SdkTests
