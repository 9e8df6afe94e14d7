/*
 * Loads the game settings from JSON written into a content folder of the test's own and checks
 * what the accessors answer. A test writes the asset, loads it through the singleton registry,
 * then changes the static difficulty and reads the values again, with no reload in between. The
 * other cases cover difficulties outside a list, empty lists, a refused value and a missing asset,
 * most of them judged by the errors logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameContent.h"
#include "convoys/Settings.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

namespace {

using Games::Settings;

class SettingsTest : public ::testing::Test {
protected:
    // The difficulty is static and shared by all tests in the process, so it is put back to 0 on
    // both sides of each test.
    SettingsTest() { Settings::difficulty = 0; }
    ~SettingsTest() override { Settings::difficulty = 0; }

    // Writes the asset before asking the registry for it, and returns null when the load is
    // refused.
    Settings* Load(const std::string& json) {
        content.WriteAsset("GameSettings", json);
        TarvoTools::Core::DesignPatterns::SingletonRegistry::LoadAssetOf<Settings>();
        return Settings::Instance();
    }

    // Members are destroyed in reverse order, so the content folder is closed and removed while
    // the simulation still exists.
    engine::Simulation sim;
    ConvoyTesting::GameContent content;
};

TEST_F(SettingsTest, LoadsFromGameSettingsAndPicksTheDifficultysElement) {
    // Written first, because the settings name this template in their vehicle list.
    content.WriteTemplate("vehicules/Red", R"({"name": "Red"})");
    const Settings* settings = Load(R"({"type": "Games::Settings", "vehicules": [{"template": "vehicules/Red"}],
        "explosionRadius": [3, 5], "startLife": [10, 7], "inGameConvoySpeed": [6, 8.5], "outroConvoySpeed": [12, 14]})");
    ASSERT_NE(settings, nullptr) << "Instance() is the asset loaded from \"GameSettings\"";
    ASSERT_EQ(settings->Vehicules().size(), 1u);
    EXPECT_EQ(settings->Vehicules()[0].path(), "vehicules/Red");
    EXPECT_TRUE(settings->Problems().empty());

    struct Case { int difficulty; int radius; int life; float inGame; float outro; };
    // The difficulty is the index into each list: difficulty 1 gives radius 5, life 7 and speeds
    // 8.5 and 14.
    for (const Case c : {Case{0, 3, 10, 6.0f, 12.0f}, Case{1, 5, 7, 8.5f, 14.0f}}) {
        Settings::difficulty = c.difficulty;
        EXPECT_EQ(settings->ExplosionRadius(), c.radius) << "difficulty " << c.difficulty;
        EXPECT_EQ(settings->StartLife(), c.life) << "difficulty " << c.difficulty;
        EXPECT_FLOAT_EQ(settings->InGameConvoySpeed(), c.inGame) << "difficulty " << c.difficulty;
        EXPECT_FLOAT_EQ(settings->OutroConvoySpeed(), c.outro) << "difficulty " << c.difficulty;
    }
}

TEST_F(SettingsTest, DifficultyOutsideAnArrayTakesTheNearestEndAndIsReportedOnce) {
    const Settings* settings = Load(R"({"type": "Games::Settings", "explosionRadius": [3, 5], "startLife": [10],
        "inGameConvoySpeed": [6], "outroConvoySpeed": [12]})");
    ASSERT_NE(settings, nullptr);
    // Opened after the load, so it holds just the messages of the accessors.
    engine::LogCapture log;
    Settings::difficulty = 4;
    EXPECT_EQ(settings->ExplosionRadius(), 5);
    // Read twice on purpose: the value stays 5, the last element, while the error count below must
    // remain 1.
    EXPECT_EQ(settings->ExplosionRadius(), 5);
    // Below the list the first element answers; with a single entry that is 10.
    Settings::difficulty = -1;
    EXPECT_EQ(settings->StartLife(), 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "explosionRadius has no value for difficulty 4"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "startLife has no value for difficulty -1"), 1u);
}

TEST_F(SettingsTest, EmptyListsAreProblemsAndAnswerZeroWithAnError) {
    // Four of the five lists are left out. The asset still loads, and the gaps are listed as
    // problems instead of refusing it.
    const Settings* settings = Load(R"({"type": "Games::Settings", "startLife": [4]})");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Problems(),
              (std::vector<std::string>{"vehicules: needs at least one vehicle template", "explosionRadius: needs at least one value",
                                        "inGameConvoySpeed: needs at least one value", "outroConvoySpeed: needs at least one value"}));
    engine::LogCapture log;
    EXPECT_EQ(settings->StartLife(), 4);
    // An empty list has no nearest end to fall back on, so the accessor answers 0 and logs.
    EXPECT_FLOAT_EQ(settings->InGameConvoySpeed(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Settings \"GameSettings\": inGameConvoySpeed is empty"), 1u);
}

TEST_F(SettingsTest, AStartLifeNoConvoyCanHoldIsRefusedNamingTheFile) {
    struct Case { const char* life; bool loads; };
    // 1 and 100 are the inclusive ends of the range, and 0 lies just below it. The tested value is
    // the second element, so the check must reach past the valid 4 in front of it.
    for (const Case c : {Case{"2147483647", false}, Case{"0", false}, Case{"100", true}, Case{"1", true}}) {
        SCOPED_TRACE(c.life);
        // Opened before the load, since the refusal is logged while the asset is being read.
        engine::LogCapture log;
        const Settings* settings = Load(std::string(R"({"type": "Games::Settings", "startLife": [4, )") + c.life +
                                        R"(], "explosionRadius": [3], "inGameConvoySpeed": [6], "outroConvoySpeed": [12]})");
        EXPECT_EQ(settings != nullptr, c.loads);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameSettings.asset.json: Settings.startLife: expected a value within 1..100"),
                  c.loads ? 0u : 1u);
    }
}

TEST_F(SettingsTest, NoAssetLeavesNoInstance) {
    // Nothing was written to this test's fresh folder, so there is no file to load and no default
    // instance takes its place.
    TarvoTools::Core::DesignPatterns::SingletonRegistry::LoadAssetOf<Settings>();
    EXPECT_EQ(Settings::Instance(), nullptr);
}

}  // namespace
