/*
 * Checks the FileSystem helpers against a real disk: whole-file replacement, appending, and
 * reading back, each with its failures. Write results come back as a string that is empty on
 * success and otherwise names the path, while reads give an optional that is empty for a missing
 * file. Most checks write through one helper and read back through another, so a break in ReadAll
 * shows up in the write tests too. Two tests fork a child, once to live under a file-size limit
 * and once to feed a pipe.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The test framework builds a new fixture for each test, so every test starts with its own
    // empty folder and loses it when the fixture is destroyed.
    TemporaryFolder folder;
};

TEST_F(FileSystemTest, WriteAtomicAndAppendLinesCreateMissingFolders) {
    const auto path = folder.path() / "a" / "b" / "file.txt";
    EXPECT_EQ(FileSystem::WriteAtomic(path, "contents"), "");
    EXPECT_EQ(FileSystem::ReadAll(path), "contents");
    // Two folder levels are missing here, so creating only the direct parent would not be enough.
    const auto log = folder.path() / "c" / "d" / "events.jsonl";
    EXPECT_EQ(FileSystem::AppendLines(log, "one\n"), "");
    EXPECT_EQ(FileSystem::AppendLines(log, "two\n"), "");
    EXPECT_EQ(FileSystem::ReadAll(log), "one\ntwo\n");
}

TEST_F(FileSystemTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    const auto path = folder.path() / "save.json";
    // The length is given because a plain C string would end at the nul after "with"; 4 + 1 + 3 +
    // 1 + 9 makes 18 bytes.
    const std::string binary("with\0nul\nand lines", 18);
    struct Case {
        const char* what;
        std::string contents;
    };
    // The order matters: each case overwrites the one before, so "short" after the long version
    // would show a leftover tail if the file were not replaced whole.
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
    std::filesystem::create_directories(folder.path() / "folder" / "inside");

    // "plain" is a file, so it can't serve as the parent folder of x.txt; the error has to name it
    // and its contents must survive.
    const std::string underAFile = FileSystem::WriteAtomic(folder.path() / "plain" / "x.txt", "data");
    EXPECT_NE(underAFile.find("plain"), std::string::npos) << underAFile;
    EXPECT_EQ(FileSystem::ReadAll(folder.path() / "plain"), "a file, not a folder");

    // A file can't take the place of a folder, so the write fails at its target. The listing below
    // then proves that the attempt left no temporary beside it.
    const std::string overAFolder = FileSystem::WriteAtomic(folder.path() / "folder", "data");
    EXPECT_NE(overAFolder.find("folder"), std::string::npos) << overAFolder;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "folder" / "inside"));
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"folder", "plain"})) << "no temporary left behind";
}

TEST_F(FileSystemTest, AppendLinesAddsTheLinesAsGiven) {
    const auto path = folder.path() / "logs" / "analytics.jsonl";
    EXPECT_EQ(FileSystem::AppendLines(path, "{\"event\":\"one\"}\n"), "");
    // The leading newline yields an empty line in the result: the text is neither trimmed nor
    // given separators of its own.
    EXPECT_EQ(FileSystem::AppendLines(path, "\n{\"event\":\"two\"}\n"), "");
    EXPECT_EQ(FileSystem::ReadAll(path), "{\"event\":\"one\"}\n\n{\"event\":\"two\"}\n");

    const std::string error = FileSystem::AppendLines(folder.path() / "logs", "into a folder\n");
    EXPECT_NE(error.find("logs"), std::string::npos) << error;
}

TEST_F(FileSystemTest, AnAppendCutShortByAFullDiskWritesNothingOfItsLine) {
    const auto path = folder.path() / "analytics.jsonl";
    const std::string before = "{\"event\":\"one\"}\n";
    ASSERT_EQ(FileSystem::WriteAtomic(path, before), "");
    // A child process with a file-size limit a few bytes past the file stands in for a full disk:
    // the long line is cut at the limit, the short one after it still fits.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit applies to the whole process, so it is set in a child. Going past it raises
    // SIGXFSZ, which would kill the child by default; ignored, it lets the write return an error
    // instead. The child leaves through _exit so that it doesn't run the fixture's cleanup and
    // delete the folder the parent still needs.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The file holds 16 bytes, so the limit is 32. The long line has 101 bytes, of which 16
        // would fit; if those stayed, the file would be full and the 3 bytes of the short line
        // would fail.
        const rlim_t limit = before.size() + 16;
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(2);
        const bool longFailed = !FileSystem::AppendLines(path, std::string(100, 'x') + "\n").empty();
        const bool shortWritten = FileSystem::AppendLines(path, "{}\n").empty();
        ::_exit(longFailed && shortWritten ? 0 : 1);
    }
    int status = 0;
    // Waiting comes before reading the file, since the child must be done with it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the long append must fail and the short one after it succeed";
    EXPECT_EQ(FileSystem::ReadAll(path), before + "{}\n");
}

TEST_F(FileSystemTest, ReadAllReadsWhatHasNoSizeWhole) {
    // A pipe cannot tell its size, and the kernel's own files report none: both are read to their end.
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // More than the 64 KiB a Linux pipe holds by default, so the writer can't finish until the
    // reader drains it, and one read can't return everything.
    const std::string sent(100000, 'p');
    // Opening a pipe blocks until its other end is opened too, so writer and reader can't share
    // one thread.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        FILE* out = std::fopen(pipe.c_str(), "wb");
        const bool written = out && std::fwrite(sent.data(), 1, sent.size(), out) == sent.size();
        // Closing flushes what is still buffered and may fail itself, so it counts towards the
        // exit code.
        _exit(out && std::fclose(out) == 0 && written ? 0 : 1);
    }
    EXPECT_EQ(FileSystem::ReadAll(pipe), sent);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
    // An unreadable file becomes an empty string here, in which "Name:" is not found, so the check
    // fails without touching an empty optional.
    EXPECT_NE(FileSystem::ReadAll("/proc/self/status").value_or("").find("Name:"), std::string::npos);
}

TEST_F(FileSystemTest, ReadAllOfAFolderGivesNoContents) {
    // A folder opens for reading on Linux and reports an end offset far beyond any memory.
    std::filesystem::create_directories(folder.path() / "inside");
    // Both no value and an empty value pass; what matters is that the reported size is not
    // believed.
    EXPECT_EQ(FileSystem::ReadAll(folder.path()).value_or(""), "");
}

TEST_F(FileSystemTest, ReadAllOfAMissingFileIsNothing) {
    EXPECT_FALSE(FileSystem::ReadAll(folder.path() / "missing.txt").has_value());
    ASSERT_EQ(FileSystem::WriteAtomic(folder.path() / "empty", ""), "");
    EXPECT_EQ(FileSystem::ReadAll(folder.path() / "empty"), "") << "an empty file is not a missing one";
}

}  // namespace
