// SIGINT and SIGTERM sent to an endless run of the executable: it ends within moments through the
// normal shutdown, exits 0, and leaves its data folder whole.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScratchTest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Waits up to `limit` for `child` to end; its wait status, or nothing (the child is then killed).
std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return std::nullopt;
}

class QuitSignal : public AppTests::ScratchTest {
protected:
    fs::path logFile = dir / "log.txt";
    fs::path reportFile = dir / "report.json";

    /// Starts the executable with `flags` on the data folder, its log going to `logFile`.
    pid_t Start(const std::vector<std::string>& flags) {
        std::vector<std::string> args = {CONVOY_EXECUTABLE, "--data-dir", data.string(), "--report", reportFile.string()};
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = -1;
        const int failed = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        return failed == 0 ? child : -1;
    }

    /// Every file the run left in its data folder is one the game writes, and reads back whole.
    void ExpectDataFolderIntact() {
        const std::set<std::string> known = {"DefaultPlayerProgress.save", "DefaultPlayerSetting.save", "prefs.json",
                                             "analytics.jsonl", "attribution.jsonl"};
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(known.contains(name)) << "left behind: " << name;
            const std::string text = ReadFile(entry.path());
            if (name.ends_with(".jsonl")) {
                EXPECT_TRUE(text.empty() || text.back() == '\n') << name << " ends in a cut line";
                std::istringstream lines(text);
                for (std::string line; std::getline(lines, line);)
                    EXPECT_TRUE(json::accept(line)) << name << ": " << line;
            } else {
                EXPECT_TRUE(json::accept(text)) << name << ": " << text;
            }
        }
        EXPECT_TRUE(fs::exists(data / "prefs.json"));
    }
};

TEST_F(QuitSignal, EndsAnEndlessRunPromptlyThroughTheNormalShutdown) {
    struct Case {
        int signal;
        const char* name;
        std::vector<std::string> flags;
        /// The signal is sent once this file is in the data folder: the progress save after a won
        /// level (in play), or the stored settings written while booting.
        const char* sentAfter;
    };
    const std::string endless = "9223372036854775807";
    const std::vector<Case> cases = {
        {SIGTERM, "SIGTERM", {"--headless", "--autoplay", "--frames", endless}, "DefaultPlayerProgress.save"},
        {SIGINT, "SIGINT", {"--headless", "--autoplay", "--frames", endless}, "DefaultPlayerProgress.save"},
        // Through the window system's library, which has signal handlers of its own.
        {SIGTERM, "SIGTERM", {"--offscreen", "--width", "135", "--height", "240", "--frames", endless}, "prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.flags[0]);
        fs::remove_all(data);
        fs::create_directories(data);
        fs::remove(reportFile);
        const pid_t child = Start(c.flags);
        ASSERT_GT(child, 0);
        const auto started = Clock::now();
        while (!fs::exists(data / c.sentAfter) && Clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(data / c.sentAfter)) << ReadFile(logFile);

        const auto sent = Clock::now();
        ASSERT_EQ(::kill(child, c.signal), 0);
        const std::optional<int> status = WaitFor(child, std::chrono::seconds(5));
        ASSERT_TRUE(status.has_value()) << "still running 5 s after the signal";
        const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
        EXPECT_LT(seconds, 2.0) << "the shutdown took that long";
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 0) << ReadFile(logFile);

        const std::string log = ReadFile(logFile);
        EXPECT_NE(log.find(std::string("Quitting on ") + c.name), std::string::npos) << log;
        // The report is the last thing the shutdown writes.
        const json report = json::parse(ReadFile(reportFile));
        ExpectDataFolderIntact();
        if (fs::exists(data / "DefaultPlayerProgress.save")) {
            // Not behind the last win the run counted.
            EXPECT_GE(report.at("won").get<int>(), 1);
            EXPECT_EQ(json::parse(ReadFile(data / "DefaultPlayerProgress.save")).at("level"), report.at("level"));
        }
    }
}

}  // namespace
