// A data folder that stops being usable in the middle of a run: one error naming it, and a headless run
// that ends with a failing exit code instead of playing on without its files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchTest.h"

namespace {

namespace fs = std::filesystem;

/// Counts the lines of `text` that hold `part`.
int LinesWith(const std::string& text, const std::string& part) {
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start).find(part) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

using UnusableDataFolder = AppTests::ScratchTest;

TEST_F(UnusableDataFolder, AHeadlessRunWhoseFolderBecomesAFileSaysSoOnceAndExitsNonZero) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl(CONVOY_EXECUTABLE, CONVOY_EXECUTABLE, "--headless", "--autoplay", "--levels", "1000", "--data-dir",
                data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    FILE* err = ::fdopen(pipeFds[0], "r");
    ASSERT_NE(err, nullptr);
    std::string log;
    char line[4096];
    bool replaced = false;
    while (std::fgets(line, sizeof line, err)) {
        log += line;
        // Once the first win is on disk, the folder turns into a file: nothing can be made inside it.
        // The two swap places in one step, so the writer never sees the path missing in between
        // (a second, different failure that would rightly get a line of its own).
        if (!replaced && std::string(line).find("Progress saved: level 1") != std::string::npos) {
            const fs::path file = data.string() + ".file";
            std::ofstream(file) << "not a folder";
            if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, data.c_str(), RENAME_EXCHANGE) != 0) {
                ADD_FAILURE() << "swapping the folder for a file: " << std::strerror(errno);
                ::kill(child, SIGKILL);
                break;
            }
            fs::remove_all(file);
            replaced = true;
        }
    }
    std::fclose(err);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(replaced) << log;
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 1) << log;
    EXPECT_EQ(LinesWith(log, "error: Files in " + data.string() + " can't be written"), 1) << log;
    EXPECT_EQ(LinesWith(log, "convoy: the run stopped because its files can't be written"), 1) << log;
    EXPECT_LE(LinesWith(log, "error: "), 2) << "not a line per event: " << log;
}

}  // namespace
