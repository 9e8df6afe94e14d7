/*
 * Checks how player progress and settings are read from and written to small JSON files, and what
 * happens when a file is absent, broken or out of range. Each test gets its own empty data folder
 * and log capture, writes a file or changes a value, then compares the loaded values, the exact
 * file text and the logged lines. Changing a value touches memory only; the file follows on a
 * save. Reading through the folder helper first flushes the shared file writer, so the checks do
 * not race with pending writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "saves/PlayerProgress.h"
#include "saves/PlayerSetting.h"
#include "TempDataFolder.h"

namespace FlowTests {
namespace {

// A save's file name is the name given to `Create` with ".save" added, so these must match the
// names used in the tests.
constexpr const char* progressFile = "DefaultPlayerProgress.save";
constexpr const char* settingFile = "DefaultPlayerSetting.save";
constexpr const char* saveError = "[Save] Error, fail to load file at";

class PlayerSavesTest : public testing::Test {
protected:
    // Declared before the log, so the folder is in place before capturing begins and is removed
    // only after capturing has ended.
    TempDataFolder data;
    engine::LogCapture log;
};

TEST_F(PlayerSavesTest, FirstStartHasTheDefaultsAndWritesNothing) {
    auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    auto setting = Saves::PlayerSetting::Create("DefaultPlayerSetting");
    // A missing file makes `Load` return false but is not an error: the defaults stay and, as
    // checked below, no error is logged.
    EXPECT_FALSE(progress->Load());
    EXPECT_FALSE(setting->Load());

    EXPECT_EQ(progress->Level(), 0);
    EXPECT_TRUE(setting->SoundEnabled());
    EXPECT_TRUE(setting->VibratorEnabled());
    EXPECT_TRUE(data.Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// One progress file's text, the level expected after loading it, and whether the load must be
// reported as failed.
struct ProgressFileCase {
    const char* text;
    int expectedLevel;
    bool expectSaveError;
};

class ProgressFileTest : public PlayerSavesTest, public testing::WithParamInterface<ProgressFileCase> {};

TEST_P(ProgressFileTest, LoadsTheLevelOrKeepsZero) {
    data.Write(progressFile, GetParam().text);
    auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    // The result is not checked here; the level and the number of logged errors tell the cases
    // apart.
    progress->Load();
    EXPECT_EQ(progress->Level(), GetParam().expectedLevel);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, saveError), GetParam().expectSaveError ? 1u : 0u);
}

// A file without "level" still counts as readable and leaves level 0 without an error. Cut-off
// text, a string for the number and 99999999999, which does not fit in 32 bits, are failed loads:
// level 0 and one error each.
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
    // Compared as exact text, so spacing or an extra field would fail the test.
    EXPECT_EQ(data.Read(progressFile), R"({"level":1})");

    progress->ResetLevel(12);
    progress->Save();
    // A fresh object is used so that the 12 can only have come from the file.
    auto reloaded = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    reloaded->Load();
    EXPECT_EQ(reloaded->Level(), 12);
}

struct LevelEdgeCase {
    const char* text;
    int expectedLevel;
    const char* logged;  // the start of the line that reports the correction, or "" for none
};

class LevelEdgeTest : public PlayerSavesTest, public testing::WithParamInterface<LevelEdgeCase> {};

TEST_P(LevelEdgeTest, ALoadedLevelOutsideTheRangeIsCorrectedAndLogged) {
    data.Write(progressFile, GetParam().text);
    auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    // A level out of range is corrected, not refused, so the load still succeeds.
    EXPECT_TRUE(progress->Load());
    EXPECT_EQ(progress->Level(), GetParam().expectedLevel);
    // Held as a `std::string` so that it can be appended to `progressFile` below; two plain
    // character pointers cannot be added.
    const std::string logged = GetParam().logged;
    // Errors and warnings are added together, so a case demands one line in total whichever of the
    // two levels it was logged at.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), logged.empty() ? 0u : 1u);
    if (!logged.empty()) {
        EXPECT_TRUE(log.Contains("PlayerProgress: the file "));
        EXPECT_TRUE(log.Contains(progressFile + logged));
    }
}

// The highest level kept is 2147483646, one below the largest 32-bit value. That value loads
// silently, 2147483647 is lowered to it, and negative levels become 0, down to the smallest 32-bit
// number.
INSTANTIATE_TEST_SUITE_P(
    Files, LevelEdgeTest,
    testing::Values(LevelEdgeCase{R"({"level":0})", 0, ""},
                    LevelEdgeCase{R"({"level":2147483646})", Saves::PlayerProgress::MaxLevel, ""},
                    LevelEdgeCase{R"({"level":2147483647})", Saves::PlayerProgress::MaxLevel,
                                  " gives level 2147483647, past the last level kept; staying at 2147483646"},
                    LevelEdgeCase{R"({"level":-1})", 0, " gives level -1, below the first level; using level 0"},
                    LevelEdgeCase{R"({"level":-2147483648})", 0,
                                  " gives level -2147483648, below the first level; using level 0"}));

TEST_F(PlayerSavesTest, RaisingTheLevelStopsAtTheEdgesAndSaysSo) {
    auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    progress->ResetLevel(Saves::PlayerProgress::MaxLevel - 1);
    // Reaches the last level exactly, which is still in range and so logs no warning.
    progress->IncrementLevel(1);
    EXPECT_EQ(progress->Level(), Saves::PlayerProgress::MaxLevel);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    progress->IncrementLevel(1);
    EXPECT_EQ(progress->Level(), Saves::PlayerProgress::MaxLevel) << "a win at the last level never wraps round";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "PlayerProgress: raising the level gives level 2147483647"), 1u);
    // The corrected level is what gets saved, so the file loads again without a correction.
    ASSERT_TRUE(progress->Save());
    EXPECT_EQ(data.Read(progressFile), R"({"level":2147483646})");

    progress->ResetLevel(2);
    // 2 - 5 gives -3, which is raised to 0. Going below the first level is logged as an error,
    // while passing the last one is only a warning.
    progress->IncrementLevel(-5);
    EXPECT_EQ(progress->Level(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PlayerProgress: raising the level gives level -3"), 1u);

    // Setting a level directly goes through the same lower limit, but the message says "setting"
    // instead of "raising".
    progress->ResetLevel(-7);
    EXPECT_EQ(progress->Level(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PlayerProgress: setting the level gives level -7"), 1u);
}

// The file text is compared whole, so the order of the fields matters: sound first, then
// vibration. The flags start out different, which would reveal a mix-up between the two.
TEST_F(PlayerSavesTest, SettingsReadAndWriteBothFlagsInOrder) {
    data.Write(settingFile, R"({"soundEnabled":true,"vibratorEnabled":false})");
    auto setting = Saves::PlayerSetting::Create("DefaultPlayerSetting");
    ASSERT_TRUE(setting->Load());
    EXPECT_TRUE(setting->SoundEnabled());
    EXPECT_FALSE(setting->VibratorEnabled());

    setting->SwitchSoundEnabled();
    setting->SwitchVibratorEnabled();
    setting->Save();
    EXPECT_EQ(data.Read(settingFile), R"({"soundEnabled":false,"vibratorEnabled":true})");

    setting->SetSoundEnabled(true);
    setting->SetVibratorEnabled(true);
    setting->Save();
    EXPECT_EQ(data.Read(settingFile), R"({"soundEnabled":true,"vibratorEnabled":true})");
}

}  // namespace
}  // namespace FlowTests
