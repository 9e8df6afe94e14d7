/*
 * Checks that FileWriter takes file work from the game thread, carries it out on a thread of its
 * own, and brings results back through Flush and Poll. The fixture's tests replace the disk with a
 * sink that records calls and can hold the writer thread inside one, which makes the order of
 * events controllable. The last two tests use DiskSink on real files. Calls are compared as a
 * whole list, so an extra repair, a missing merge or a changed order fails the test.
 */
#include "engine/core/FileWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::coretest;

namespace {

/// A sink that records every call and can be held shut: while it is, the writer thread waits inside
/// its first call, as it would on a slow disk.
class GateSink final : public WriteSink {
public:
    // Lives outside the sink because the writer owns the sink, while the test still has to steer
    // it and read its records. The mutex guards the fields shared by the two threads, and one
    // condition variable serves both directions: a call has begun, and the gate has opened.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = true;
        int entered = 0;  ///< calls begun
        std::vector<std::string> calls;
        /// Paths whose writes fail, with the error text given.
        std::vector<std::pair<std::string, std::string>> failing;
    };
    explicit GateSink(Shared& shared) : s_(shared) {}

    std::string Replace(const std::filesystem::path& path, std::string_view contents) override {
        return Call("replace " + path.string() + " " + std::string(contents), path);
    }
    std::string Append(const std::filesystem::path& path, std::string_view lines) override {
        return Call("append " + path.string() + " " + std::string(lines), path);
    }
    // Recorded like any other call, so it counts in `entered`. An error listed for the path is
    // dropped here and shows only in Replace and Append; the empty result means there was nothing
    // to repair.
    std::optional<LogEntry> Repair(const std::filesystem::path& path) override {
        Call("repair " + path.string(), path);
        return std::nullopt;
    }

private:
    // Announces the call before waiting at the gate, so a test can tell that the thread is inside.
    // The text is recorded only after the gate opens, and also for a call that then fails.
    std::string Call(std::string what, const std::filesystem::path& path) {
        std::unique_lock lock(s_.mutex);
        ++s_.entered;
        s_.changed.notify_all();
        // The wait releases the mutex, so the test can take it to open the gate while the thread
        // is held here.
        s_.changed.wait(lock, [this] { return s_.open; });
        s_.calls.push_back(std::move(what));
        for (const auto& [failingPath, error] : s_.failing)
            if (failingPath == path.string()) return error;
        return {};
    }
    Shared& s_;
};

class FileWriterTest : public ::testing::Test {
protected:
    // Needs no notification, since nobody waits for the gate to shut; it holds the next call that
    // reaches the wait.
    void Close() {
        std::lock_guard lock(sink.mutex);
        sink.open = false;
    }
    void Open() {
        {
            std::lock_guard lock(sink.mutex);
            sink.open = true;
        }
        sink.changed.notify_all();
    }
    /// Waits until the writer thread is inside its `n`th sink call.
    void WaitForCall(int n) {
        // Compares with >= because the thread may already have gone on to a later call when the
        // test looks.
        std::unique_lock lock(sink.mutex);
        sink.changed.wait(lock, [&] { return sink.entered >= n; });
    }

    // Declared before the writer, so it is destroyed after it: the writer's thread may use this
    // state until the writer is gone.
    GateSink::Shared sink;
    FileWriter writer{std::make_unique<GateSink>(sink)};
};

TEST_F(FileWriterTest, HandOversReturnWhileTheDiskIsStuckAndLandInOrderOncePerFile) {
    Close();
    writer.AppendLine("log", "first");
    WaitForCall(1);  // the thread is stuck in the repair before the first append
    // Meanwhile the game goes on handing work over; none of it waits for the disk.
    writer.Replace("save", "v1");
    writer.AppendLine("log", "second");
    writer.AppendLine("log", "third");
    writer.Replace("save", "v2");  // replaces v1, which was still waiting
    writer.AppendLine("other", "x");
    // v3 takes the place v1 had in the queue, which is why the save lands before "second" although
    // it was handed over after "third".
    writer.Replace("save", "v3");
    EXPECT_FALSE(writer.Idle());
    Open();
    EXPECT_TRUE(writer.Flush());
    EXPECT_TRUE(writer.Idle());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{
                              "repair log",
                              "append log first\n",
                              "replace save v3",  // queued before the second batch of lines
                              "append log second\nthird\n",
                              "repair other",
                              "append other x\n",
                          }));
}

TEST_F(FileWriterTest, AFramesHandOversWaitForItsEndAndLandAsOneWritePerFile) {
    // Gets the one-time repair of "log" out of the way. It costs two calls, repair and append,
    // which is the count expected while the frame is still open.
    writer.AppendLine("log", "warm");
    ASSERT_TRUE(writer.Flush());  // the thread is back waiting for work
    writer.BeginFrame();
    writer.AppendLine("log", "a");
    writer.Replace("save", "v1");
    writer.AppendLine("log", "b");
    writer.Replace("save", "v2");
    writer.AppendLine("log", "c");
    // Not woken yet: the thread has had ample time to take the first line, had it been.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(sink.entered, 2) << "the writer ran inside the frame";
    EXPECT_FALSE(writer.Idle());
    writer.Poll();
    // Two calls from the warm-up plus one append and one replace: five hand-overs in the frame
    // became two writes, in the order the files were first used.
    WaitForCall(4);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"repair log", "append log warm\n", "append log a\nb\nc\n",
                                                    "replace save v2"}));
    // Outside a frame a hand-over wakes the thread at once.
    writer.AppendLine("log", "d");
    // No Poll or Flush follows the last line, so this wait ends only if the hand-over itself woke
    // the thread.
    WaitForCall(5);
}

TEST_F(FileWriterTest, AnEntryIsTheWritersOwnPathForThatFile) {
    // Asking for an entry must not queue anything by itself. The reference stays valid, so a
    // caller can keep it and pass it instead of building the path again.
    const std::filesystem::path& entry = writer.Entry("dir/a.save");
    EXPECT_EQ(&writer.Entry("dir/a.save"), &entry) << "asked again: the same entry";
    EXPECT_EQ(entry, std::filesystem::path("dir/a.save"));
    writer.AppendLine("log", "warm");
    ASSERT_TRUE(writer.Flush());  // the thread is back waiting for work
    writer.BeginFrame();
    writer.Replace(entry, "v1");
    writer.Replace("dir/a.save", "v2");  // the same file: supersedes v1
    writer.Poll();
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"repair log", "append log warm\n", "replace dir/a.save v2"}))
        << "a file asked for is not written";
}

TEST_F(FileWriterTest, AReplaceSupersedesTheAppendsBeforeItAndKeepsThoseAfter) {
    Close();
    // Keeps the thread occupied with another file, so the three hand-overs for "file" are all
    // still waiting when they are merged.
    writer.AppendLine("busy", "hold");
    WaitForCall(1);
    writer.AppendLine("file", "dropped");
    writer.Replace("file", "whole");
    writer.AppendLine("file", "after");
    Open();
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"repair busy", "append busy hold\n", "replace file whole",
                                                    "append file after\n"}))
        << "no repair after a whole new file";
}

TEST_F(FileWriterTest, FailuresComeBackToTheGameThreadLoggedOncePerFolderAndReason) {
    // The error texts name different files, but the first two share the folder /data and the
    // reason after the path, so they belong to one log line.
    sink.failing = {{"/data/a.save", "can't create /data/a.save.tmp: No space left on device"},
                    {"/data/log", "can't open /data/log: No space left on device"},
                    {"/gone/b.save", "can't create /gone/b.save.tmp: Permission denied"}};
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        writer.Replace("/data/a.save", "{}");
        writer.AppendLine("/data/log", "{}");
        writer.Replace("/gone/b.save", "{}");
        // Flushing in each round keeps the replaces of one file from merging, so 5 rounds of 3
        // writes give exactly 15 failures. It also uses up each round's failures, which leaves the
        // last flush clean.
        writer.Flush();
    }
    writer.Replace("/data/fine.save", "{}");
    EXPECT_TRUE(writer.Flush()) << "a flush after the failures that saw none is clean";
    EXPECT_EQ(writer.failures(), 15);
    EXPECT_EQ(log.Count(LogLevel::Error, "Files in /data can't be written: No space left on device"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Files in /gone can't be written: Permission denied"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "can't be written"), 2u) << "one line per kind, not one per write";
}

TEST_F(FileWriterTest, AFailedFlushIsReportedOnlyForTheFailuresSinceThePreviousOne) {
    sink.failing = {{"bad", "can't create bad.tmp: Read-only file system"}};
    writer.Replace("bad", "{}");
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(writer.Flush());
    // The same file fails for the same reason as before, and Flush still has to say so: logging
    // once per reason does not silence its result.
    writer.Replace("bad", "{}");
    EXPECT_FALSE(writer.Flush());
}

TEST_F(FileWriterTest, PollLogsTheThreadsNotesOnTheGameThread) {
    sink.failing = {{"bad", "can't create bad.tmp: Read-only file system"}};
    LogCapture log;
    // The count is the only sign of the failure awaited here, because Flush or Poll would already
    // bring the message to the log.
    writer.Replace("bad", "{}");
    while (writer.failures() == 0) std::this_thread::yield();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the thread logs nothing itself";
    writer.Poll();
    EXPECT_EQ(log.Count(LogLevel::Error, "Read-only file system"), 1u);
}

TEST_F(FileWriterTest, LosingFocusFlushesAtTheNextPoll) {
    writer.Poll();  // seen focused
    Close();
    writer.Replace("save", "v1");
    // The disk answers only once the writer has begun: Poll must wait for it.
    std::thread disk([this] {
        WaitForCall(1);
        Open();
    });
    Application::RaiseFocus(false);
    writer.Poll();
    EXPECT_TRUE(writer.Idle());
    {
        std::lock_guard lock(sink.mutex);
        EXPECT_EQ(sink.calls, std::vector<std::string>{"replace save v1"});
    }
    disk.join();
    // Focus belongs to the application and not to the fixture, so it is put back for whatever runs
    // next.
    Application::RaiseFocus(true);
}

TEST(FileWriterDisk, WhatIsWaitingIsWrittenWhenTheWriterStops) {
    TemporaryFolder folder;
    {
        // The inner scope ends the writer with work possibly still queued and no Flush called, so
        // its destructor has to finish everything before the files are read.
        FileWriter writer(std::make_unique<DiskSink>());
        for (int i = 0; i < 50; ++i) {
            writer.Replace(folder.path() / "slot.save", "{\"level\":" + std::to_string(i) + "}");
            writer.AppendLine(folder.path() / "events.jsonl", "{\"n\":" + std::to_string(i) + "}");
        }
    }
    EXPECT_EQ(FileSystem::ReadAll(folder.path() / "slot.save"), "{\"level\":49}");
    std::ifstream events(folder.path() / "events.jsonl");
    int n = 0;
    // Checks each line against its position and counts it, so a lost, doubled or swapped line
    // shows at once.
    for (std::string line; std::getline(events, line); ++n) EXPECT_EQ(line, "{\"n\":" + std::to_string(n) + "}");
    EXPECT_EQ(n, 50) << "every line, in order";
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"events.jsonl", "slot.save"})) << "no temporary";
}

TEST(FileWriterDisk, ACutLastLineIsRepairedOnTheThreadAndReportedByPoll) {
    TemporaryFolder folder;
    const auto path = folder.path() / "events.jsonl";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the writer starts. Without the repair the new line would join the cut one as {"n":{"n":1}.
    std::ofstream(path, std::ios::binary) << "{\"n\":0}\n{\"n\":";
    LogCapture log;
    FileWriter writer(std::make_unique<DiskSink>());
    writer.AppendLine(path, "{\"n\":1}");
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(FileSystem::ReadAll(path), "{\"n\":0}\n{\"n\":1}\n");
    // No Poll is called here: the warning has already reached the log when Flush returns.
    EXPECT_EQ(log.Count(LogLevel::Warning, "removed a cut last line"), 1u);
}

}  // namespace
