/*
 * Checks how registered types are written to save files as JSON or CBOR and read back, what
 * happens to bad files and bad numbers, and how a free file name is picked. A fixture test has its
 * own folder, where files are written by hand or saved through SerializationManager before the
 * result, the folder and the log are compared. Saves are handed to a shared writer, so ReadFile
 * and Exists flush it before they look. The type registrations decide the keys in the files and
 * the member names in the error texts.
 */
#include "tarvo-tools/core/save/SerializationManager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "SaveTestFixture.h"
#include "tarvo-tools/core/save/FieldJson.h"
#include "tarvo-tools/core/save/FileConfiguration.h"
#include "tarvo-tools/core/save/SaveData.h"

namespace SerializationTests {

class Slot : public TarvoTools::Core::Save::SaveData<Slot> {
public:
    int level = 0;
    std::string name;
};

/// Every kind of floating-point member a save holds.
class Measures : public TarvoTools::Core::Save::SaveData<Measures> {
public:
    float ratio = 0.5f;
    double total = 2.0;
    engine::Vector3 offset{1, 2, 3};
};

}  // namespace SerializationTests

// The names given here are the keys in the save files, and load errors checked below start with
// them, as in "level: expected an integer". Renaming one means changing the literals in the tests
// too.
ENGINE_REGISTER_TYPE(SerializationTests::Slot) {
    type.Field("level", &SerializationTests::Slot::level);
    type.Field("name", &SerializationTests::Slot::name);
}
ENGINE_REGISTER_TYPE(SerializationTests::Measures) {
    type.Field("ratio", &SerializationTests::Measures::ratio);
    type.Field("total", &SerializationTests::Measures::total);
    type.Field("offset", &SerializationTests::Measures::offset);
}

namespace SerializationTests {
namespace {

using engine::LogLevel;
using TarvoTools::Core::Save::FileConfiguration;
using TarvoTools::Core::Save::SerializationManager;
using Mode = SerializationManager::ExistingFileResolveMode;

using SerializationManagerTest = SaveTest;

TEST_F(SerializationManagerTest, IncrementCountsUpBesideAnExistingFile) {
    Slot slot;
    // The first save finds the name free and keeps a.save. The next finds it taken and goes to
    // a_0001.save, and the third passes over that one to a_0002.save.
    EXPECT_TRUE(SerializationManager::SaveToJson(slot, PathOf("a.save"), Mode::Increment));
    // Nothing flushes the writer between these two saves, so a name has to count as taken as soon
    // as its save is handed over, not when the file lands.
    EXPECT_TRUE(SerializationManager::SaveToJson(slot, PathOf("a.save"), Mode::Increment));
    EXPECT_TRUE(Exists("a_0001.save"));
    EXPECT_TRUE(SerializationManager::SaveToJson(slot, PathOf("a.save"), Mode::Increment));
    EXPECT_TRUE(Exists("a_0002.save"));
}

TEST_F(SerializationManagerTest, IncrementCandidatesFollowTheNameRules) {
    struct Case {
        const char* existing[3];
        const char* target;
        const char* expected;
    };
    // The digits behind the last underscore are counted up when there are enough of them: 0041
    // becomes 0042, while 12 is too short, so _0001 is added after it. The last case has nothing
    // in the way, and its target comes back unchanged.
    const Case cases[] = {
        {{"save.json"}, "save.json", "save_0001.json"},
        {{"my_save.save"}, "my_save.save", "my_save_0001.save"},   // "save" behind "_" is no number
        {{"x_0041.save"}, "x_0041.save", "x_0042.save"},
        {{"x_12.save"}, "x_12.save", "x_12_0001.save"},            // fewer than four characters
        {{"free.save"}, "other.save", "other.save"},
    };
    for (const Case& c : cases) {
        for (const char* name : c.existing)
            if (name) WriteFile(name, "{}");
        std::string resolved;
        EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Increment, PathOf(c.target), resolved));
        EXPECT_EQ(resolved, PathOf(c.expected)) << c.target;
    }
}

TEST_F(SerializationManagerTest, IncrementNeverTakesItsNumberFromAFolderName) {
    // The folder ends in an underscore and four digits, so a search for the last underscore over
    // the whole path would find 2024 and count from there. The number has to come from the file
    // name alone, which has none, hence _0001.
    std::filesystem::create_directories(folder / "user_2024");
    WriteFile("user_2024/save.json", "{}");
    std::string resolved;
    SerializationManager::ResolveExistingFile(Mode::Increment, PathOf("user_2024/save.json"), resolved);
    EXPECT_EQ(resolved, PathOf("user_2024/save_0001.json"));
}

TEST_F(SerializationManagerTest, IncrementGivesUpAfterAThousandNamesWithTheInformationLine) {
    WriteFile("n.save", "{}");
    for (int i = 1; i <= 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "n_%04d.save", i);
        WriteFile(name, "{}");
    }
    std::string resolved;
    // Running out of names is not reported as a failure: the call returns true with the last
    // candidate, n_1000.save, and leaves an Info line.
    EXPECT_TRUE(SerializationManager::ResolveExistingFile(Mode::Increment, PathOf("n.save"), resolved));
    EXPECT_EQ(resolved, PathOf("n_1000.save"));
    EXPECT_EQ(log.Count(LogLevel::Info, "count OUT, more than 1000 file with same user name"), 1u);
}

TEST_F(SerializationManagerTest, IgnoreAndUnknownModesRefuseWithTheConflictError) {
    Slot slot;
    // No x.save exists at this point, so the refusal comes from the mode itself and not from a
    // file in the way.
    for (const Mode mode : {Mode::Ignore, static_cast<Mode>(7)}) {
        log.Clear();
        EXPECT_FALSE(SerializationManager::SaveToJson(slot, PathOf("x.save"), mode));
        EXPECT_EQ(log.Count(LogLevel::Error, "[Save] Error, can not solve conflict with file path name " + PathOf("x.save")), 1u);
        EXPECT_FALSE(std::filesystem::exists(PathOf("x.save")));
    }
}

TEST_F(SerializationManagerTest, LoadFromJsonBuildsANewObjectOrNothing) {
    WriteFile("s.save", R"({"name":"Di","level":2})");
    const auto loaded = SerializationManager::LoadFromJson<Slot>(PathOf("s.save"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 2);
    EXPECT_EQ(loaded->name, "Di");

    // A missing file is a Warning for JSON, while LoadFromBinary logs an Error for it in the next
    // test.
    EXPECT_FALSE(SerializationManager::LoadFromJson<Slot>(PathOf("none.save")));
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Save] Error, can not load from path " + PathOf("none.save")), 1u);
    EXPECT_FALSE(log.Contains("file does not exist"));
    WriteFile("bad.save", "{");
    EXPECT_FALSE(SerializationManager::LoadFromJson<Slot>(PathOf("bad.save")));
    EXPECT_EQ(log.Count(LogLevel::Error, "[Save] Error, fail to load file at " + PathOf("bad.save")), 1u);
}

TEST_F(SerializationManagerTest, BinaryRoundTripAndItsErrors) {
    Slot slot;
    slot.level = 12;
    slot.name = "Ed";
    EXPECT_TRUE(SerializationManager::SaveToBinary(slot, PathOf("b.bin"), Mode::Replace));
    const auto loaded = SerializationManager::LoadFromBinary<Slot>(PathOf("b.bin"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 12);
    EXPECT_EQ(loaded->name, "Ed");

    EXPECT_FALSE(SerializationManager::LoadFromBinary<Slot>(PathOf("none.bin")));
    EXPECT_EQ(log.Count(LogLevel::Error, "[Save] Error, can not load from path " + PathOf("none.bin")), 1u);
    WriteFile("bad.bin", "\xff\x01");
    EXPECT_FALSE(SerializationManager::LoadFromBinary<Slot>(PathOf("bad.bin")));
    EXPECT_EQ(log.Count(LogLevel::Error, "[Save] Error, fail to load file at " + PathOf("bad.bin")), 1u);
}

TEST_F(SerializationManagerTest, ADamagedSaveIsKeptAsideWithTheReasonAndTheNextSaveStartsClean) {
    struct Case {
        const char* file;
        std::string contents;
        bool binary;
        const char* reason;
    };
    // The nested cases go 100000 levels deep and must end in an error, not in an exhausted stack.
    // The zero byte is appended as its own string because inside a literal it would cut the
    // conversion to std::string short. A \x escape takes in every hex digit that follows, so these
    // literals work because level and name start with letters that are not hex digits.
    const Case cases[] = {
        {"deep.save", R"({"level": )" + std::string(100000, '[') + std::string(100000, ']') + "}", false,
         "arrays and objects nested deeper than"},
        {"deep.bin", "\xa1\x65level" + std::string(100000, '\x81') + std::string(1, '\0'), true,
         "arrays and objects nested deeper than"},
        {"cut.save", R"({"level": 3)", false, "parse error"},
        {"wrong.save", R"({"level": "three"})", false, "level: expected an integer"},
        // {"name": "\xff\xfe"}: a CBOR text of bytes that are not UTF-8 could not be saved again as JSON.
        {"bytes.bin", "\xa1\x64name\x62\xff\xfe", true, "name: expected a string in UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        WriteFile(c.file, c.contents);
        const auto loaded = c.binary ? SerializationManager::LoadFromBinary<Slot>(PathOf(c.file))
                                     : SerializationManager::LoadFromJson<Slot>(PathOf(c.file));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(log.Count(LogLevel::Error, "[Save] Error, fail to load file at " + PathOf(c.file) + ": " + c.reason), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, "kept as " + PathOf(c.file) + ".bad"), 1u);
        EXPECT_EQ(ReadFile(std::string(c.file) + ".bad"), c.contents);

        Slot slot;
        slot.level = 4;
        // Increment is what makes this a test of the free name: were cut.save still there, the
        // save would go to cut_0001.save and the load of cut.save below would fail.
        EXPECT_TRUE(c.binary ? SerializationManager::SaveToBinary(slot, PathOf(c.file), Mode::Increment)
                             : SerializationManager::SaveToJson(slot, PathOf(c.file), Mode::Increment));
        const auto reloaded = c.binary ? SerializationManager::LoadFromBinary<Slot>(PathOf(c.file))
                                       : SerializationManager::LoadFromJson<Slot>(PathOf(c.file));
        ASSERT_TRUE(reloaded) << "saved under the same name, not beside the damaged file";
        EXPECT_EQ(reloaded->level, 4);
    }
}

TEST_F(SerializationManagerTest, NumbersAFloatingMemberCannotHoldAreRefusedSoEverySaveReadsBack) {
    // A float taking 1e300 would become infinity, be written as null and fail every later read.
    struct Case {
        std::string contents;
        bool binary;
        const char* reason;
    };
    // Takes the bytes as int, since values such as 0xfb do not fit a signed char in a braced list,
    // and builds the string from a range so that zero bytes stay in it.
    const auto cbor = [](std::initializer_list<int> bytes) { return std::string(bytes.begin(), bytes.end()); };
    // A float reaches about 3.4028e38, so -3.5e38 is refused while -3.4e38 further down is kept.
    // 1e400 is beyond a double too, so the parser itself stops at it and the reason has no member
    // name in front.
    const Case refused[] = {
        {R"({"ratio": 1e300})", false, "ratio: number out of range"},
        {R"({"ratio": -3.5e38})", false, "ratio: number out of range"},
        {R"({"offset": {"x": 0, "y": 1e39}})", false, "offset.y: number out of range"},
        {R"({"total": 1e400})", false, "number overflow parsing '1e400'"},
        // {"total": Infinity} and {"ratio": NaN} as CBOR doubles.
        {cbor({0xa1, 0x65, 't', 'o', 't', 'a', 'l', 0xfb, 0x7f, 0xf0, 0, 0, 0, 0, 0, 0}), true, "total: number out of range"},
        {cbor({0xa1, 0x65, 'r', 'a', 't', 'i', 'o', 0xfb, 0x7f, 0xf8, 0, 0, 0, 0, 0, 0}), true, "ratio: number out of range"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.contents);
        log.Clear();
        WriteFile("m.save", c.contents);
        EXPECT_FALSE(c.binary ? SerializationManager::LoadFromBinary<Measures>(PathOf("m.save"))
                              : SerializationManager::LoadFromJson<Measures>(PathOf("m.save")));
        EXPECT_EQ(log.Count(LogLevel::Error, PathOf("m.save") + ": " + c.reason), 1u);
        std::filesystem::remove(PathOf("m.save.bad"));
    }

    // The largest values that fit are kept and come back the same after a save.
    log.Clear();
    WriteFile("m.save", R"({"ratio": -3.4e38, "total": 1e300, "offset": {"x": 3.4e38}})");
    const auto loaded = SerializationManager::LoadFromJson<Measures>(PathOf("m.save"));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(SerializationManager::SaveToJson(*loaded, PathOf("m.save"), Mode::Replace));
    const auto again = SerializationManager::LoadFromJson<Measures>(PathOf("m.save"));
    ASSERT_TRUE(again) << ReadFile("m.save");
    EXPECT_EQ(again->ratio, -3.4e38f);
    EXPECT_EQ(again->total, 1e300);
    EXPECT_EQ(again->offset.x, 3.4e38f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SerializationManagerTest, AMemberHoldingInfinityOrNaNIsNotSavedAndThePreviousFileStays) {
    // Written, it would be null in JSON (or an infinity in CBOR), which the next read refuses: the
    // whole save would be lost.
    struct Case {
        const char* what;
        std::function<void(Measures&)> spoil;
        const char* member;
    };
    const Case cases[] = {
        {"float inf", [](Measures& m) { m.ratio = std::numeric_limits<float>::infinity(); }, "ratio holds inf"},
        {"float from a double too large", [](Measures& m) { m.ratio = static_cast<float>(1e300); }, "ratio holds inf"},
        {"double -inf", [](Measures& m) { m.total = -std::numeric_limits<double>::infinity(); }, "total holds -inf"},
        {"double NaN", [](Measures& m) { m.total = std::nan(""); }, "total holds NaN"},
        {"vector member", [](Measures& m) { m.offset.z = std::numeric_limits<float>::quiet_NaN(); }, "offset.z holds NaN"},
    };
    for (const bool binary : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (binary ? ", binary" : ", JSON"));
            log.Clear();
            Measures good;
            // Not the default of 2.0, so the 7.0 read at the end shows that the value came from
            // the file.
            good.total = 7.0;
            const auto save = [&](const Measures& m) {
                return binary ? SerializationManager::SaveToBinary(m, PathOf("m.save"), Mode::Replace)
                              : SerializationManager::SaveToJson(m, PathOf("m.save"), Mode::Replace);
            };
            ASSERT_TRUE(save(good));
            const std::string before = ReadFile("m.save");
            c.spoil(good);
            EXPECT_FALSE(save(good));
            EXPECT_EQ(log.Count(LogLevel::Error, "[Save] Error, can not save " + PathOf("m.save") + ": " + c.member), 1u);
            EXPECT_EQ(log.Count(LogLevel::Error, "the previous file is kept"), 1u);
            EXPECT_EQ(ReadFile("m.save"), before);
            const auto reread = binary ? SerializationManager::LoadFromBinary<Measures>(PathOf("m.save"))
                                       : SerializationManager::LoadFromJson<Measures>(PathOf("m.save"));
            ASSERT_TRUE(reread) << "the next read still has the save";
            EXPECT_EQ(reread->total, 7.0);
        }
    }
}

/// The shortest decimal that reads back as `value`, as a double: how a float member is saved.
double ShortestOf(float value) {
    // to_chars without a precision gives the shortest digits that read back as the same float. It
    // writes no terminator, so one is put at the end it returns, for strtod. For 0.1f the text is
    // 0.1 and the result the double 0.1, where a plain cast to double would give about
    // 0.10000000149.
    char buffer[32];
    *std::to_chars(buffer, buffer + sizeof buffer, value).ptr = '\0';
    return std::strtod(buffer, nullptr);
}

TEST(FieldJsonText, WritesWhatTheJsonLibraryWritesForTheSameValues) {
    using TarvoTools::Core::Save::FieldJson;
    const struct {
        float ratio;
        double total;
    } cases[] = {{0.5f, 2.0},         {0.1f, 0.1},       {1e-5f, 1e-5},           {1e-6f, 1.5e-6}, {1e-4f, 0.000123},
                 {-3.25f, -0.0},      {100000.0f, 1e5},  {1e15f, 1e15},           {3e38f, 123456789012345.0},
                 {1.17549435e-38f, 1e300}, {7.0f, 4.9e-324}, {16777216.0f, 999999999999999.9}};
    for (const auto& c : cases) {
        Measures m;
        m.ratio = c.ratio;
        m.total = c.total;
        m.offset = {c.ratio, -c.ratio, 0.0f};
        // ordered_json keeps keys in the order they are added, while plain json would sort them
        // and put offset first. Whole texts are compared, so field order counts.
        nlohmann::ordered_json expected;
        expected["ratio"] = ShortestOf(c.ratio);
        expected["total"] = c.total;
        expected["offset"] = {{"x", ShortestOf(c.ratio)}, {"y", ShortestOf(-c.ratio)}, {"z", 0.0}};
        const std::string text = FieldJson::Write(FieldJson::TableOf(typeid(Measures)), &m);
        EXPECT_EQ(text, expected.dump()) << c.ratio << " " << c.total;
    }
    Slot slot;
    slot.level = -2147483647;
    // Quotes, a line break and a control character need escapes, while the two UTF-8 bytes pass
    // through dump as they are. The space after \x01 ends that escape.
    slot.name = "say \"hi\"\n\x01 \xc3\xa9";
    // Starts with text in it to show that WriteTo replaces the string and does not append.
    std::string kept = "left over";
    FieldJson::WriteTo(kept, FieldJson::TableOf(typeid(Slot)), &slot);
    EXPECT_EQ(kept, (nlohmann::ordered_json{{"level", slot.level}, {"name", slot.name}}.dump()));
}

TEST_F(SerializationManagerTest, AnUnregisteredTypeIsAClearError) {
    // Has no ENGINE_REGISTER_TYPE, which the compiler accepts; the gap shows at run time. It is
    // thrown as std::logic_error, where the refused saves above return false and log.
    struct Unregistered {
        int x = 0;
    };
    const Unregistered value;
    EXPECT_THROW(SerializationManager::SaveToJson(value, PathOf("u.save"), Mode::Replace), std::logic_error);
}

TEST(FileConfiguration, IterationNamesUseAtLeastFourDigitsFromTwoOn) {
    // 0 and 1 both give the bare name, so numbers start at 2, unlike Increment, whose first extra
    // file is _0001. The number is padded to four digits but not cut: 12345 keeps all five.
    EXPECT_EQ(FileConfiguration::GetFileIterationName("x", 0), "x");
    EXPECT_EQ(FileConfiguration::GetFileIterationName("x", 1), "x");
    EXPECT_EQ(FileConfiguration::GetFileIterationName("x", 2), "x_0002");
    EXPECT_EQ(FileConfiguration::GetFileIterationName("x", 12345), "x_12345");
}

TEST(FileConfiguration, FullPathConstructorSplitsFolderNameAndExtension) {
    const FileConfiguration config(std::filesystem::path("/data/saves/slot.json"));
    EXPECT_EQ(config.directoryMode, TarvoTools::Core::Save::DirectoryMode::FullPath);
    EXPECT_EQ(config.directory, "/data/saves");
    EXPECT_EQ(config.fileName, "slot");
    EXPECT_EQ(config.fileExtension, "json");
    EXPECT_EQ(config.GetFilePath(), "/data/saves/slot.json");
}

TEST_F(SerializationManagerTest, CreateIterationFromSkipsNamesInUse) {
    // Relative to the persistent data path, which the fixture has set to the test folder, so
    // results can be compared with PathOf.
    const FileConfiguration base(TarvoTools::Core::Save::DirectoryMode::RelativeToPersistentDataPath, "", "name", "save");
    EXPECT_EQ(FileConfiguration::CreateIterationFrom(base, 3).GetFilePath(), PathOf("name_0003.save"));
    EXPECT_EQ(FileConfiguration::CreateIterationFrom(base, -1).GetFilePath(), PathOf("name.save"));
    WriteFile("name.save", "{}");
    WriteFile("name_0002.save", "{}");
    // -1 looks for the first free name: the bare one and 0002 are taken here, so it lands on 0003.
    const FileConfiguration next = FileConfiguration::CreateIterationFrom(base, -1);
    EXPECT_EQ(next.directoryMode, TarvoTools::Core::Save::DirectoryMode::FullPath);
    EXPECT_EQ(next.GetFilePath(), PathOf("name_0003.save"));
}

}  // namespace
}  // namespace SerializationTests
