// The game plays on while the disk does not answer: frames only hand their writes over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchTest.h"
#include "app/Autoplay.h"
#include "app/LevelResults.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "levels/Game.h"

namespace {

namespace fs = std::filesystem;

using StuckDisk = AppTests::InProcessGame<>;

TEST_F(StuckDisk, ALevelIsWonWhileTheWriterWaitsAndItsSaveAndEventsLandOnceTheDiskMoves) {
    BootGame();
    engine::Loop loop{engine::Loop::Settings{true, 1.0 / 60.0}};
    engine::FileWriter& writer = engine::FileWriter::Shared();
    for (int frame = 0; frame < 30; ++frame) loop.RunFrame();
    // Empties the queue first, so the size taken next already holds the events of the first 30
    // frames and any later growth would come from the level played below.
    writer.Flush();
    const auto analyticsSize = fs::file_size(data / "analytics.jsonl");

    // The writer's next file is a pipe nobody reads: the thread waits in its open until the test reads.
    const fs::path stuck = data / "stuck";
    // Opening a pipe for writing blocks until someone opens it for reading. It has to exist under
    // the `.tmp` name, which the writer opens for `stuck`, before `Replace` is queued.
    ASSERT_EQ(::mkfifo((stuck.string() + ".tmp").c_str(), 0644), 0);
    writer.Replace(stuck, "x");

    app::LevelResults results;
    app::Autoplay bot;
    // At most 7200 frames, 120 seconds of game time at 1/60 a frame, so a bot that can't win fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 60 * 120 && results.won() == 0; ++frame) {
        bot.Step();
        loop.RunFrame();
    }
    ASSERT_EQ(results.won(), 1) << "the bot wins the first level";
    EXPECT_EQ(Games::Game::CurrentPlayerLevel(), 1);
    EXPECT_FALSE(writer.Idle());
    EXPECT_FALSE(fs::exists(data / "DefaultPlayerProgress.save")) << "no frame wrote the save itself";
    EXPECT_EQ(fs::file_size(data / "analytics.jsonl"), analyticsSize) << "no frame appended an event itself";

    // Listens before the pipe gets a reader, since the writer can report the failed write as soon
    // as its open returns.
    engine::LogCapture log;
    const int reader = ::open((stuck.string() + ".tmp").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 1);
    ::close(reader);
    EXPECT_FALSE(writer.Flush()) << "a pipe can't be synced: that one write fails";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "can't be written"), 1u);
    std::ifstream progress(data / "DefaultPlayerProgress.save");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(progress), {}), R"({"level":1})");
    std::ifstream analytics(data / "analytics.jsonl");
    bool completed = false;
    for (std::string line; std::getline(analytics, line);)
        completed = completed || line.find("\"Complete:Level_0001") != std::string::npos;
    EXPECT_TRUE(completed) << "the win's events follow";
    // The writer is shared by the whole process, so the failure caused here on purpose must not
    // stay on its record.
    writer.ResetFailures();
}

}  // namespace
