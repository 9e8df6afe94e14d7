/*
 * Tests Prefs both through its calls and through prefs.json, the file it keeps in the data folder.
 * Prefs::Unload drops the values held in memory, so the read after it has to load the file again.
 * Tests of damaged or out-of-range input write that file directly, unload, and then read or save
 * through Prefs. Saving goes through the shared FileWriter, so a test flushes it before looking at
 * the stored result. LogCapture counts the errors reported along the way.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

using namespace engine;
using namespace engine::coretest;

namespace {

/// Stored settings in a data folder of their own (not created yet), the real one put back after.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real path has to be read before it is replaced, as TearDown has no other source for
        // it.
        original = Application::persistentDataPath();
        Application::SetPersistentDataPath(dataFolder());
    }
    void TearDown() override {
        // Flushing comes first so that a queued save is finished before the path changes back and
        // before the folder member is destroyed with the fixture.
        FileWriter::Shared().Flush();
        Application::SetPersistentDataPath(original);
    }

    // One level below the temporary folder, so the first save has to create it. It also leaves the
    // path free for the test that puts a plain file there.
    std::filesystem::path dataFolder() const { return folder.path() / "data"; }
    std::filesystem::path prefsFile() const { return dataFolder() / "prefs.json"; }
    /// The file as JSON once the writer has written it; fails the test when it isn't complete JSON.
    nlohmann::json ReadFile() const {
        FileWriter::Shared().Flush();
        const auto text = FileSystem::ReadAll(prefsFile());
        EXPECT_TRUE(text.has_value());
        // With exceptions turned off, bad text gives a discarded value instead of a throw. A
        // missing file is parsed as empty text, which is not an object either, so both cases end
        // as failed expectations and not as an aborted test.
        const nlohmann::json parsed = nlohmann::json::parse(text.value_or(""), nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << text.value_or("(no file)");
        return parsed;
    }

    TemporaryFolder folder;
    std::filesystem::path original;
};

TEST_F(PrefsTest, ValuesSurviveAReloadFromTheFile) {
    const std::vector<std::pair<std::string, int>> ints = {{"zero", 0}, {"SessionCount", 42}, {"negative", -7},
                                                           {"max", INT_MAX}, {"min", INT_MIN}};
    const std::vector<std::pair<std::string, float>> floats = {{"tenth", 0.1f}, {"negative", -2.5f},
                                                               {"tiny", 1e-30f}, {"huge", 3.4e38f}};
    // A stored empty string has to come back as empty and not count as missing. The others need
    // escaping or are more than one byte per character in the file.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""}, {"AppVersion", "0.1.0"}, {"escapes", "say \"hi\"\n\tback\\slash"}, {"unicode", "camión 🚚"}};
    // The prefixes keep the groups apart: "negative" is both an int and a float here, and without
    // them the second would replace the first.
    for (const auto& [key, value] : ints) Prefs::SetInt("i." + key, value);
    for (const auto& [key, value] : floats) Prefs::SetFloat("f." + key, value);
    for (const auto& [key, value] : strings) Prefs::SetString("s." + key, value);

    Prefs::Unload();
    // No stored value equals its fallback (1, 1.0f, "fallback"), so a key lost on the way can't
    // pass by accident. Floats are compared exactly, which means 0.1f must be written with enough
    // digits to read back as the same float.
    for (const auto& [key, value] : ints) EXPECT_EQ(Prefs::GetInt("i." + key, 1), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(Prefs::GetFloat("f." + key, 1.0f), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(Prefs::GetString("s." + key, "fallback"), value) << key;
    // 5 ints, 4 floats and 4 strings make 13 entries, so nothing was merged, dropped or added.
    EXPECT_EQ(ReadFile().size(), ints.size() + floats.size() + strings.size());
}

TEST_F(PrefsTest, ReadingAMissingKeyOrTheWrongTypeGivesTheFallback) {
    // The text looks like a number on purpose: reading it as an int must give the fallback, not
    // 12.
    Prefs::SetString("text", "12");
    Prefs::SetFloat("float", 1.5f);
    Prefs::SetInt("int", 3);
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetInt("text", -1), -1);
    // 1.5 is not cut down to 1; a stored float is the wrong type for GetInt.
    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("text", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("int", "fb"), "fb");
    EXPECT_EQ(Prefs::GetString("float", "fb"), "fb");
    // Without a fallback argument the defaults are an empty string and 0.
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
}

TEST_F(PrefsTest, AnIntegerOutsideTheIntRangeIsRefusedNotNarrowed) {
    struct Case {
        const char* stored;
        int expected;
        bool refused;
    };
    // The first two are the exact limits and are accepted. The others would turn into believable
    // numbers if cut to 32 bits: 2147483648 into INT_MIN, 4294967296 into 0, and
    // 18446744073709551615 into -1. Each must give the fallback 5 instead.
    const Case cases[] = {{"2147483647", INT_MAX, false},      {"-2147483648", INT_MIN, false},
                          {"2147483648", 5, true},             {"-2147483649", 5, true},
                          {"4294967296", 5, true},             {"18446744073709551615", 5, true},
                          {"-9223372036854775808", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The number goes in as raw text because SetInt takes an int and could never store it.
        ASSERT_EQ(FileSystem::WriteAtomic(prefsFile(), std::string(R"({"SessionCount": )") + c.stored + "}"), "");
        // Without this the value from the previous round could still be answered from memory.
        Prefs::Unload();
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("SessionCount", 5), c.expected);
        // A refused number is reported once with its full stored digits, and an accepted one is
        // not reported at all.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"SessionCount\" holds ") + c.stored + ", outside the int range"),
                  c.refused ? 1u : 0u);
    }
}

TEST_F(PrefsTest, AFloatOutsideTheFloatRangeIsRefusedAndANonFiniteOneIsNeverStored) {
    struct Case {
        const char* stored;
        float expected;
        bool refused;
    };
    // Too large and too small are treated differently. 1e300 and -1e39 are beyond FLT_MAX, about
    // 3.4e38, and are refused, while 1e-300 is merely too small for a float and reads as 0 without
    // an error.
    const Case cases[] = {{"3.4028234e38", FLT_MAX, false}, {"-3.4028234e38", -FLT_MAX, false},
                          {"1e-300", 0.0f, false},          {"1e300", 5.0f, true},
                          {"-1e39", 5.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(FileSystem::WriteAtomic(prefsFile(), std::string(R"({"Volume": )") + c.stored + "}"), "");
        Prefs::Unload();
        LogCapture log;
        EXPECT_EQ(Prefs::GetFloat("Volume", 5.0f), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"Volume\" holds"), c.refused ? 1u : 0u);
    }

    // A good value goes in first, so the loop can tell a refused write from one that clears or
    // replaces the setting.
    Prefs::SetFloat("Volume", 0.5f);
    for (const float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        LogCapture log;
        Prefs::SetFloat("Volume", bad);
        EXPECT_EQ(log.Count(LogLevel::Error, "not a finite number"), 1u);
        EXPECT_EQ(Prefs::GetFloat("Volume", 5.0f), 0.5f);
    }
    // The reload shows that the file kept 0.5 as well, not just the values in memory.
    Prefs::Unload();
    EXPECT_EQ(Prefs::GetFloat("Volume", 5.0f), 0.5f);
}

TEST_F(PrefsTest, DeletingKeysIsStoredToo) {
    Prefs::SetInt("FirstLaunch", 1);
    Prefs::SetInt("SessionCount", 4);
    Prefs::SetString("AppVersion", "0.1.0");
    EXPECT_TRUE(Prefs::HasKey("FirstLaunch"));
    EXPECT_FALSE(Prefs::HasKey("AppInstalledEventFired"));

    Prefs::DeleteKey("FirstLaunch");
    // Deleting a key that doesn't exist must leave the remaining ones as they were.
    Prefs::DeleteKey("never there");
    Prefs::Unload();
    EXPECT_FALSE(Prefs::HasKey("FirstLaunch"));
    EXPECT_TRUE(Prefs::HasKey("SessionCount"));
    // Comparing the whole object also catches a deleted key that stayed in the file under any
    // value.
    EXPECT_EQ(ReadFile(), (nlohmann::json{{"SessionCount", 4}, {"AppVersion", "0.1.0"}}));

    Prefs::DeleteAll();
    Prefs::Unload();
    EXPECT_FALSE(Prefs::HasKey("SessionCount"));
    EXPECT_FALSE(Prefs::HasKey("AppVersion"));
    // DeleteAll leaves a file holding an empty object; ReadFile would fail if the file were
    // removed.
    EXPECT_EQ(ReadFile(), nlohmann::json::object());
}

TEST_F(PrefsTest, TheFileIsAlwaysCompleteJsonWithNoTemporaryLeft) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::SetFloat("c", 0.5f);
    EXPECT_EQ(ReadFile(), (nlohmann::json{{"a", 1}, {"b", "two"}, {"c", 0.5}}));
    // Listing the folder catches any leftover under whatever name, not just an expected one.
    EXPECT_EQ(FolderEntries(dataFolder()), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(PrefsTest, ACorruptFileIsKeptAsideNotLost) {
    // Covers text cut off midway, text that isn't JSON, valid JSON whose top level is not an
    // object, an empty file, and bytes that aren't valid UTF-8.
    const char* damaged[] = {"{\"SessionCount\": 4,", "{not json", "[1, 2, 3]", "\"just text\"", "", "\xff\xfe{}"};
    for (const char* contents : damaged) {
        SCOPED_TRACE(::testing::PrintToString(std::string(contents)));
        // Removes the copy kept in the previous round. With "prefs.json.bad" still there, the next
        // copy would get a different name and the check below would read the old one.
        std::filesystem::remove_all(dataFolder());
        ASSERT_EQ(FileSystem::WriteAtomic(prefsFile(), contents), "");
        Prefs::Unload();

        LogCapture log;
        // This first read is what loads the file, finds the damage and sets the copy aside, so the
        // log capture has to be in place before it.
        EXPECT_EQ(Prefs::GetInt("SessionCount", 9), 9);
        EXPECT_EQ(log.Count(LogLevel::Error, "prefs.json"), 1u);
        EXPECT_EQ(FileSystem::ReadAll(dataFolder() / "prefs.json.bad"), contents);

        Prefs::SetInt("SessionCount", 1);
        EXPECT_EQ(ReadFile(), (nlohmann::json{{"SessionCount", 1}}));
        EXPECT_EQ(FileSystem::ReadAll(dataFolder() / "prefs.json.bad"), contents) << "the damaged copy stays";
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "reported once, not on every use";
    }
}

TEST_F(PrefsTest, AFileNestedTooDeepIsKeptAsideAndTheNextSaveWritesAFreshFile) {
    // Read whole, the first save would recurse once per level while writing it back out.
    const std::string contents = "{\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    ASSERT_EQ(FileSystem::WriteAtomic(prefsFile(), contents), "");
    Prefs::Unload();

    LogCapture log;
    // The lookup loads the file; the depth limit must turn it away with an error and leave "deep"
    // unknown.
    EXPECT_FALSE(Prefs::HasKey("deep"));
    EXPECT_EQ(log.Count(LogLevel::Error, prefsFile().string() + ": arrays and objects nested deeper than"), 1u);
    EXPECT_EQ(FileSystem::ReadAll(dataFolder() / "prefs.json.bad"), contents);
    Prefs::SetInt("SessionCount", 1);
    EXPECT_EQ(ReadFile(), (nlohmann::json{{"SessionCount", 1}}));
}

TEST_F(PrefsTest, ASecondCorruptFileDoesNotOverwriteTheFirstCopy) {
    ASSERT_EQ(FileSystem::WriteAtomic(prefsFile(), "{first"), "");
    Prefs::Unload();
    // The answer doesn't matter. The call is there to make Prefs load the damaged file and move it
    // aside before the next one is written.
    Prefs::HasKey("x");
    ASSERT_EQ(FileSystem::WriteAtomic(prefsFile(), "{second"), "");
    Prefs::Unload();
    Prefs::HasKey("x");
    EXPECT_EQ(FileSystem::ReadAll(dataFolder() / "prefs.json.bad"), "{first");
    // The first copy keeps the plain ".bad" name, and the next one gets a number after it.
    EXPECT_EQ(FileSystem::ReadAll(dataFolder() / "prefs.json.bad.1"), "{second");
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsStoredWithoutLosingTheOtherSettings) {
    Prefs::SetInt("before", 1);
    // A lone 0xE9 byte is not valid UTF-8, and nlohmann's default dump throws on such text. As all
    // settings share one file, a single bad string could otherwise stop every later save.
    EXPECT_NO_THROW(Prefs::SetString("name", "caf\xe9"));
    EXPECT_NO_THROW(Prefs::SetInt("bad\xffkey", 2));
    Prefs::SetInt("after", 3);
    const nlohmann::json file = ReadFile();
    EXPECT_EQ(file.value("before", 0), 1);
    EXPECT_EQ(file.value("after", 0), 3);
    Prefs::Unload();
    EXPECT_TRUE(Prefs::HasKey("name"));
    // Only asks for some text to remain; how the bad byte is replaced is left open.
    EXPECT_FALSE(Prefs::GetString("name").empty());
    EXPECT_EQ(Prefs::GetInt("after"), 3);
}

TEST_F(PrefsTest, AnUnwritableDataFolderIsReportedAndValuesStayInMemory) {
    // A plain file now takes the folder's path, so neither the folder nor prefs.json inside it can
    // be created.
    ASSERT_EQ(FileSystem::WriteAtomic(dataFolder(), "a file where the folder should be"), "");
    LogCapture log;
    Prefs::SetInt("SessionCount", 5);
    EXPECT_FALSE(FileWriter::Shared().Flush());
    Prefs::SetInt("SessionCount", 6);
    EXPECT_FALSE(FileWriter::Shared().Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "Files in " + dataFolder().string() + " can't be written"), 1u)
        << "once for the folder, not once per change";
    // The latest value is still readable although neither save reached the disk.
    EXPECT_EQ(Prefs::GetInt("SessionCount"), 6);
}

}  // namespace
