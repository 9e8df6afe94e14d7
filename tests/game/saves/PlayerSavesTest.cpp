/*
 * Checks how player progress and settings pass between memory and their JSON save files. The
 * fixture gives each test an empty data folder and a log capture; a test then creates a save by
 * name, loads it, changes it and compares the values or the written text. A raised level reaches
 * the disk only when Save is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "saves/PlayerProgress.h"
#include "saves/PlayerSetting.h"
#include "TempDataFolder.h"

namespace FlowTests {
namespace {

// File names are the names passed to Create plus .save, so the two must change together.
constexpr const char* progressFile = "DefaultPlayerProgress.save";
constexpr const char* settingFile = "DefaultPlayerSetting.save";
// Stops before the path, which differs with each temporary folder.
constexpr const char* saveError = "[Save] Error, fail to load file at";

class PlayerSavesTest : public testing::Test {
protected:
    TempDataFolder data;
    engine::LogCapture log;
};

TEST_F(PlayerSavesTest, FirstStartHasTheDefaultsAndWritesNothing) {
    auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    auto setting = Saves::PlayerSetting::Create("DefaultPlayerSetting");
    // A missing file makes Load return false but is no error, since that is the normal state on a
    // first start.
    EXPECT_FALSE(progress->Load());
    EXPECT_FALSE(setting->Load());

    EXPECT_EQ(progress->Level(), 0);
    EXPECT_TRUE(setting->SoundEnabled());
    EXPECT_TRUE(setting->VibratorEnabled());
    EXPECT_TRUE(data.Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

struct ProgressFileCase {
    const char* text;
    int expectedLevel;
    bool expectSaveError;
};

class ProgressFileTest : public PlayerSavesTest, public testing::WithParamInterface<ProgressFileCase> {};

TEST_P(ProgressFileTest, LoadsTheLevelOrKeepsZero) {
    data.Write(progressFile, GetParam().text);
    auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    progress->Load();
    EXPECT_EQ(progress->Level(), GetParam().expectedLevel);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, saveError), GetParam().expectSaveError ? 1u : 0u);
}

// Valid JSON without a level keeps 0 silently. Cut-off JSON, a level of the wrong type and a
// number beyond the 32-bit maximum of 2147483647 also keep 0, but each logs one error.
INSTANTIATE_TEST_SUITE_P(Files, ProgressFileTest,
                         testing::Values(ProgressFileCase{R"({"level":7})", 7, false},
                                         ProgressFileCase{R"({"soundEnabled":false})", 0, false},
                                         ProgressFileCase{"{}", 0, false},
                                         ProgressFileCase{R"({"level":)", 0, true},
                                         ProgressFileCase{R"({"level":"seven"})", 0, true},
                                         ProgressFileCase{R"({"level":99999999999})", 0, true}));

TEST_F(PlayerSavesTest, AWonLevelWritesTheRaisedLevel) {
    auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    progress->Load();
    progress->IncrementLevel(1);
    EXPECT_TRUE(data.Empty()) << "raising the level alone writes nothing";

    ASSERT_TRUE(progress->Save());
    EXPECT_EQ(data.Read(progressFile), R"({"level":1})");

    progress->ResetLevel(12);
    progress->Save();
    // A second instance is used so that 12 can only have come from the file.
    auto reloaded = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    reloaded->Load();
    EXPECT_EQ(reloaded->Level(), 12);
}

TEST_F(PlayerSavesTest, SettingsReadAndWriteBothFlagsInOrder) {
    data.Write(settingFile, R"({"soundEnabled":true,"vibratorEnabled":false})");
    auto setting = Saves::PlayerSetting::Create("DefaultPlayerSetting");
    ASSERT_TRUE(setting->Load());
    EXPECT_TRUE(setting->SoundEnabled());
    EXPECT_FALSE(setting->VibratorEnabled());

    setting->SwitchSoundEnabled();
    setting->SwitchVibratorEnabled();
    setting->Save();
    // Compared as raw text, so key order and the lack of spaces are part of what is checked. The
    // flags start out different, so mixing them up would show.
    EXPECT_EQ(data.Read(settingFile), R"({"soundEnabled":false,"vibratorEnabled":true})");

    setting->SetSoundEnabled(true);
    setting->SetVibratorEnabled(true);
    setting->Save();
    EXPECT_EQ(data.Read(settingFile), R"({"soundEnabled":true,"vibratorEnabled":true})");
}

}  // namespace
}  // namespace FlowTests
