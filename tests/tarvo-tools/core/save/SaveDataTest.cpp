/*
 * Checks data objects that save their registered fields as JSON and load them back, including the
 * hooks run around both. Creating an object only sets its values and file configuration; Save
 * hands the text to a shared writer, and Load reads it back into the fields. Two small data types
 * stand in for real ones, and one of them records its hooks so that their order can be compared.
 * The fixture supplies the folder and the captured log that the tests inspect.
 */
#include "tarvo-tools/core/save/SaveData.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "SaveTestFixture.h"

namespace SaveDataTests {

// Element type of a saved list. It has its own registration below, which gives its members their
// names in the nested objects.
struct Reward {
    std::string id;
    int amount = 0;
};

/// A data object with a private persisted field, as the game's data types have.
class Progress : public TarvoTools::Core::Save::SaveData<Progress> {
public:
    // Being a member, this can name the private level, which the registration at namespace scope
    // could not. The order of the calls is the order of the members in the file.
    static void DescribeSaved(engine::TypeBuilder<Progress>& type) {
        type.Field("level", &Progress::level);
        type.Field("sound", &Progress::sound);
        type.Field("player", &Progress::player);
        type.Field("rewards", &Progress::rewards);
        type.Field("ratio", &Progress::ratio);
    }

    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

    bool sound = true;
    std::string player = "guest";
    std::vector<Reward> rewards;
    float ratio = 0.5f;
    std::vector<std::string> calls;  ///< hooks in the order they ran; not persisted

protected:
    // Records the call and changes no field, so after a failed load the tests can still see the
    // values from before it.
    void ResetData() override { calls.push_back("ResetData"); }
    void OnBeforeSave() override { calls.push_back("OnBeforeSave"); }
    void OnAfterSave() override { calls.push_back("OnAfterSave"); }
    void OnBeforeLoad() override { calls.push_back("OnBeforeLoad"); }
    void OnAfterLoad() override { calls.push_back("OnAfterLoad"); }

private:
    int level = 0;
};

/// The smallest data object: one integer.
class LevelOnly : public TarvoTools::Core::Save::SaveData<LevelOnly> {
public:
    int level = 0;
};

}  // namespace SaveDataTests

ENGINE_REGISTER_TYPE(SaveDataTests::Reward) {
    type.Field("id", &SaveDataTests::Reward::id);
    type.Field("amount", &SaveDataTests::Reward::amount);
}
ENGINE_REGISTER_TYPE(SaveDataTests::Progress) { SaveDataTests::Progress::DescribeSaved(type); }
ENGINE_REGISTER_TYPE(SaveDataTests::LevelOnly) { type.Field("level", &SaveDataTests::LevelOnly::level); }

namespace SaveDataTests {
namespace {

using engine::LogLevel;
using TarvoTools::Core::Save::DirectoryMode;

using SaveDataTest = SaveTest;

TEST_F(SaveDataTest, CreateNamesTheFileInThePersistentFolderAndTouchesNoDisk) {
    auto progress = Progress::Create("DefaultPlayerProgress");
    EXPECT_EQ(progress->saveFileConfig().directoryMode, DirectoryMode::RelativeToPersistentDataPath);
    EXPECT_EQ(progress->saveFileConfig().GetFilePath(), PathOf("DefaultPlayerProgress.save"));
    EXPECT_EQ(progress->player, "guest");
    // Creating the object works out a path but writes nothing; the file first appears with a save.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SaveDataTest, OneIntegerIsWrittenAsCompactJson) {
    auto data = LevelOnly::Create("DefaultPlayerProgress");
    data->level = 3;
    EXPECT_TRUE(data->Save());
    EXPECT_EQ(ReadFile("DefaultPlayerProgress.save"), R"({"level":3})");
}

TEST_F(SaveDataTest, FieldsAreWrittenInDeclarationOrderAndRestoredByALaterCreate) {
    auto progress = Progress::Create("DefaultPlayerProgress");
    progress->SetLevel(7);
    progress->sound = false;
    // The quotes have to be escaped in the file and come back unchanged.
    progress->player = "Ana \"A\"";
    progress->rewards = {{"gem", 2}, {"coin", 50}};
    progress->ratio = 0.1f;
    progress->Save();
    // The ratio is written as the short 0.1, not as the longer expansion of the nearest float, and
    // still reads back as the same value.
    EXPECT_EQ(ReadFile("DefaultPlayerProgress.save"),
              R"({"level":7,"sound":false,"player":"Ana \"A\"","rewards":[{"id":"gem","amount":2},{"id":"coin","amount":50}],"ratio":0.1})");
    EXPECT_EQ(progress->calls, (std::vector<std::string>{"OnBeforeSave", "OnAfterSave"}));

    auto restored = Progress::Create("DefaultPlayerProgress");
    EXPECT_TRUE(restored->Load());
    EXPECT_EQ(restored->Level(), 7);
    EXPECT_FALSE(restored->sound);
    EXPECT_EQ(restored->player, "Ana \"A\"");
    ASSERT_EQ(restored->rewards.size(), 2u);
    EXPECT_EQ(restored->rewards[1].amount, 50);
    EXPECT_FLOAT_EQ(restored->ratio, 0.1f);
    EXPECT_EQ(restored->calls, (std::vector<std::string>{"OnBeforeLoad", "OnAfterLoad"}));
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(SaveDataTest, LoadWithoutAFileWarnsResetsAndKeepsConstructorValues) {
    auto progress = Progress::Create("DefaultPlayerSetting");
    EXPECT_FALSE(progress->Load());
    // OnAfterLoad runs even though the load failed, with ResetData between the two hooks, so an
    // override can't take it as a sign of success.
    EXPECT_EQ(progress->calls, (std::vector<std::string>{"OnBeforeLoad", "ResetData", "OnAfterLoad"}));
    // A missing file is a warning, while a broken one is logged as an error in the next test.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Save] Error, can not load from path " + PathOf("DefaultPlayerSetting.save") +
                                               ", file does not exist"),
              1u);
    EXPECT_EQ(progress->player, "guest");
}

TEST_F(SaveDataTest, BrokenFilesFailWholeAndStayOnDisk) {
    // Each file and the reason its error line gives.
    const std::pair<const char*, const char*> broken[] = {
        {"{not json", "parse error"},
        {R"([1,2])", "the file does not hold a JSON object"},
        {R"({"level":"three"})", "level: expected an integer"},
        {R"({"level":1,"rewards":[{"amount":true}]})", "rewards[0].amount: expected an integer"},
        {R"({"level":99999999999})", "level: integer out of range"}};
    for (const auto& [text, reason] : broken) {
        WriteFile("p.save", text);
        auto progress = Progress::Create("p");
        // Set before loading, so the check below can tell an untouched object from one put back to
        // its constructor values.
        progress->player = "kept";
        // Cleared on every pass, so that the count of one error line is per file.
        log.Clear();
        EXPECT_FALSE(progress->Load()) << text;
        EXPECT_EQ(log.Count(LogLevel::Error, "[Save] Error, fail to load file at " + PathOf("p.save") + ": "), 1u) << text;
        EXPECT_TRUE(log.Contains(reason)) << text;
        EXPECT_EQ(progress->calls, (std::vector<std::string>{"OnBeforeLoad", "ResetData", "OnAfterLoad"})) << text;
        // In the fourth file level 1 is valid and comes before the bad reward, yet level stays 0.
        // The whole file has to be checked before any field is assigned.
        EXPECT_EQ(progress->Level(), 0) << "nothing of a broken file is applied: " << text;
        EXPECT_EQ(progress->player, "kept") << text;
        EXPECT_FALSE(std::filesystem::exists(PathOf("p.save"))) << "moved aside, so the next save can't overwrite it";
        EXPECT_EQ(ReadFile("p.save.bad"), text);
        // Removes the file that was set aside, so the next pass can't pass on this one's
        // leftovers.
        std::filesystem::remove(PathOf("p.save.bad"));
    }
}

TEST_F(SaveDataTest, AbsentMembersKeepTheirValueAndUnknownOnesAreIgnored) {
    // The members come in a different order from the registration and one of them is unknown, so
    // fields are matched by name and not by position.
    WriteFile("p.save", R"({"player":"Bo","unknown":{"deep":[1]},"level":4})");
    auto progress = Progress::Create("p");
    progress->sound = false;
    progress->rewards = {{"gem", 1}};
    EXPECT_TRUE(progress->Load());
    EXPECT_EQ(progress->player, "Bo");
    EXPECT_EQ(progress->Level(), 4);
    EXPECT_FALSE(progress->sound);
    EXPECT_EQ(progress->rewards.size(), 1u);
}

TEST_F(SaveDataTest, SaveReplacesTheFileAndLeavesNoTemporaryBehind) {
    auto data = LevelOnly::Create("slot");
    data->level = 1;
    data->Save();
    data->level = 2;
    data->Save();
    EXPECT_EQ(ReadFile("slot.save"), R"({"level":2})");
    // Lists the whole folder, so a temporary file left by either save would appear as a second
    // name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"slot.save"});
}

TEST_F(SaveDataTest, SavesFollowTheirConfigurationAndTheDataFolderWhenEitherChangesBetweenSaves) {
    auto data = LevelOnly::Create("first");
    data->level = 1;
    data->Save();
    // The path is worked out anew at each save. A path remembered from the first save would send
    // level 2 to first.save.
    data->saveFileConfig().fileName = "second";
    data->level = 2;
    data->Save();
    // Lies inside the test's folder, so the file can be read below by a relative name.
    const std::filesystem::path other = folder / "other";
    std::filesystem::create_directories(other);
    engine::Application::SetPersistentDataPath(other);
    data->level = 3;
    data->Save();
    // The data path is shared by the whole program, so it is put back before the files are read
    // and saved again.
    engine::Application::SetPersistentDataPath(folder);
    EXPECT_EQ(ReadFile("first.save"), R"({"level":1})");
    EXPECT_EQ(ReadFile("second.save"), R"({"level":2})");
    EXPECT_EQ(ReadFile("other/second.save"), R"({"level":3})");
    data->level = 4;
    data->Save();
    EXPECT_EQ(ReadFile("second.save"), R"({"level":4})") << "back in the first folder";
}

TEST_F(SaveDataTest, SubFolderIsCreatedOnSave) {
    // The arguments after the mode are sub-folder, file name and extension, which together give
    // slots/a/one.json. Neither slots nor slots/a exists before the save.
    auto data = LevelOnly::Create(TarvoTools::Core::Save::FileConfiguration(DirectoryMode::RelativeToPersistentDataPath,
                                                                          "slots/a", "one", "json"));
    data->level = 5;
    EXPECT_TRUE(data->Save());
    EXPECT_EQ(ReadFile("slots/a/one.json"), R"({"level":5})");
}

TEST_F(SaveDataTest, AFailingWriteIsReportedByTheWritersFlushOnceAndKeepsTheFolder) {
    std::filesystem::create_directories(folder / "blocked.save");  // a folder where the file should go
    auto data = LevelOnly::Create("blocked");
    // True only means that the text was accepted for writing. Code that needs to know whether it
    // reached the disk has to look at the result of Flush.
    EXPECT_TRUE(data->Save()) << "handed over; the disk answers later";
    data->level = 2;
    EXPECT_TRUE(data->Save());
    // Two saves were handed over, yet the failure is logged once. This Flush also uses up the
    // failure, which is why the one at the end succeeds.
    EXPECT_FALSE(engine::FileWriter::Shared().Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "Files in " + folder.string() + " can't be written"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "blocked.save"));
    EXPECT_TRUE(engine::FileWriter::Shared().Flush()) << "nothing failed since";
}

TEST_F(SaveDataTest, DeleteFileRemovesItAndIsSilentWhenMissing) {
    auto data = LevelOnly::Create("gone");
    data->Save();
    data->DeleteFile();
    EXPECT_FALSE(std::filesystem::exists(PathOf("gone.save")));
    // Deleting a file that is already gone is not an error, so nothing may be logged.
    data->DeleteFile();
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(SaveDataTest, DuplicateCopiesPersistedFieldsAndTheConfiguration) {
    auto progress = Progress::Create("p");
    progress->SetLevel(9);
    progress->player = "Cy";
    auto copy = progress->Duplicate();
    EXPECT_EQ(copy->Level(), 9);
    EXPECT_EQ(copy->player, "Cy");
    // With equal configurations the copy and the original save to the same file, so the later save
    // replaces the earlier one unless one of them is given another name.
    EXPECT_EQ(copy->saveFileConfig(), progress->saveFileConfig());
}

}  // namespace
}  // namespace SaveDataTests
