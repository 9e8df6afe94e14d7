/*
 * Checks the file helpers against a real temporary folder: whole-file writes, line appends and
 * reads. Writes and appends report through a returned string, empty for success and otherwise
 * naming the path that failed, while a read returns an optional. Several tests also list the
 * folder afterwards, because a write that leaves its temporary file behind would pass a check of
 * the contents alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/FileSystem.h"

using namespace engine;
using namespace engine::coretest;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder that
    // is deleted when the fixture is destroyed.
    TemporaryFolder folder;
};

TEST_F(FileSystemTest, WriteAtomicCreatesMissingFolders) {
    const auto path = folder.path() / "a" / "b" / "file.txt";
    EXPECT_EQ(FileSystem::WriteAtomic(path, "contents"), "");
    EXPECT_EQ(FileSystem::ReadAll(path), "contents");
}

TEST_F(FileSystemTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    const auto path = folder.path() / "save.json";
    // The length is given because the constructor would otherwise stop at the nul after "with". It
    // counts 4 + 1 + 3 + 1 + 9 = 18 bytes.
    const std::string binary("with\0nul\nand lines", 18);
    struct Case {
        const char* what;
        std::string contents;
    };
    // The order matters: a short text after a long one would show a leftover tail if the old file
    // were overwritten in place instead of replaced.
    const Case cases[] = {
        {"first write", "a long first version of the file"},
        {"shorter replacement", "short"},
        {"binary", binary},
        {"empty", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(FileSystem::WriteAtomic(path, k.contents), "");
        EXPECT_EQ(FileSystem::ReadAll(path), k.contents);
        EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"save.json"}));
    }
    // A temporary left behind by an earlier crash is simply overwritten and renamed away.
    ASSERT_EQ(FileSystem::WriteAtomic(folder.path() / "save.json.tmp", "stale half write"), "");
    EXPECT_EQ(FileSystem::WriteAtomic(path, "fresh"), "");
    EXPECT_EQ(FileSystem::ReadAll(path), "fresh");
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"save.json"}));
}

TEST_F(FileSystemTest, WriteFailuresAreReportedAndKeepWhatWasThere) {
    ASSERT_EQ(FileSystem::WriteAtomic(folder.path() / "plain", "a file, not a folder"), "");
    // The inner folder makes the target non-empty, and gives the test something to find again
    // after the failed write.
    std::filesystem::create_directories(folder.path() / "folder" / "inside");

    // The parent "plain" is a file, so the folder for x.txt cannot be made. The error must name
    // the path, and the file must keep its contents.
    const std::string underAFile = FileSystem::WriteAtomic(folder.path() / "plain" / "x.txt", "data");
    EXPECT_NE(underAFile.find("plain"), std::string::npos) << underAFile;
    EXPECT_EQ(FileSystem::ReadAll(folder.path() / "plain"), "a file, not a folder");

    const std::string overAFolder = FileSystem::WriteAtomic(folder.path() / "folder", "data");
    EXPECT_NE(overAFolder.find("folder"), std::string::npos) << overAFolder;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "folder" / "inside"));
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"folder", "plain"})) << "no temporary left behind";
}

TEST_F(FileSystemTest, AppendLineAddsOneLineEachCall) {
    const auto path = folder.path() / "logs" / "analytics.jsonl";
    EXPECT_EQ(FileSystem::AppendLine(path, R"({"event":"one"})"), "");
    // Empty text still counts as a line, which gives the two newlines in a row in the expected
    // contents.
    EXPECT_EQ(FileSystem::AppendLine(path, ""), "");
    EXPECT_EQ(FileSystem::AppendLine(path, R"({"event":"two"})"), "");
    EXPECT_EQ(FileSystem::ReadAll(path), "{\"event\":\"one\"}\n\n{\"event\":\"two\"}\n");

    // "logs" became a folder with the first append above, so it cannot be opened as a file.
    const std::string error = FileSystem::AppendLine(folder.path() / "logs", "into a folder");
    EXPECT_NE(error.find("logs"), std::string::npos) << error;
}

TEST_F(FileSystemTest, ReadAllOfAMissingFileIsNothing) {
    // A missing file gives an optional without a value, an empty file one that holds an empty
    // string. Callers can tell the two apart only through has_value.
    EXPECT_FALSE(FileSystem::ReadAll(folder.path() / "missing.txt").has_value());
    ASSERT_EQ(FileSystem::WriteAtomic(folder.path() / "empty", ""), "");
    EXPECT_EQ(FileSystem::ReadAll(folder.path() / "empty"), "") << "an empty file is not a missing one";
}

}  // namespace
