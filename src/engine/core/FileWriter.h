#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

/// Where the writer thread's work lands: the disk in the game, a stand-in in tests. Called on the
/// writer thread only, one call at a time.
class WriteSink {
public:
    virtual ~WriteSink() = default;
    /// Replaces the file at `path` with `contents` whole (a crash leaves the old file or the new one).
    /// Returns an error text, empty on success.
    virtual std::string Replace(const std::filesystem::path& path, std::string_view contents) = 0;
    /// Appends `lines`, whole lines each ended by a newline; a failure writes nothing. Returns an error
    /// text, empty on success.
    virtual std::string Append(const std::filesystem::path& path, std::string_view lines) = 0;
    /// Runs before the first append to `path` in this writer's life: puts right what a crash in the
    /// middle of an earlier append left. Returns a line for the log, if there is one to say.
    virtual std::optional<LogEntry> Repair(const std::filesystem::path& path) = 0;
};

/// The disk: atomic replace through a temporary file, appends of whole lines, cut last lines of
/// event logs (one JSON object a line) removed.
class DiskSink final : public WriteSink {
public:
    std::string Replace(const std::filesystem::path& path, std::string_view contents) override;
    std::string Append(const std::filesystem::path& path, std::string_view lines) override;
    std::optional<LogEntry> Repair(const std::filesystem::path& path) override;
};

/// One thread that owns the writes of saves, stored settings and event logs, so that a frame only hands
/// bytes over and never opens, writes, syncs or renames a file.
///
/// Per file the order of hand-overs is kept: a `Replace` drops whatever of that file was still waiting
/// (the new contents supersede it) and appends handed over after it follow it. Files are written in the
/// order they first had work waiting. Handing over copies into buffers kept per file that the thread
/// swaps with its own, so once they have grown to the largest piece handed over nothing is allocated.
///
/// What has reached the disk: everything handed over before a `Flush()` that returned true, and before
/// any moment `Idle()` is true with `failures()` unchanged. A crash loses at most what was still waiting.
/// Failures are counted and handed back to the game thread, which logs the first of each kind (the
/// folder and the reason) once; `Poll`, once a frame, does that and flushes when the app loses focus.
class FileWriter {
public:
    /// The application's writer, on the disk.
    static FileWriter& Shared();

    explicit FileWriter(std::unique_ptr<WriteSink> sink);
    /// Writes what is waiting, then stops the thread.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    /// Hands over the whole new contents of `path` (replaced atomically, folders made as needed).
    void Replace(const std::filesystem::path& path, std::string_view contents);
    /// The writer's own copy of `path`, its entry made on first use as a hand-over would: handing that
    /// copy over allocates nothing, and asking for it while loading makes the first hand-over in play
    /// allocation-free too. It stays valid for the writer's life.
    const std::filesystem::path& Entry(std::string_view path);
    /// Hands over one line (without its newline) to append to `path`.
    void AppendLine(const std::filesystem::path& path, std::string_view line);

    /// Waits until everything handed over so far has been written or has failed, and logs the failures.
    /// True when nothing failed since the previous `Flush`.
    bool Flush();
    /// True when nothing handed over is waiting or being written.
    bool Idle() const;
    /// Writes that failed since this writer started (or since `ResetFailures`).
    long long failures() const;
    /// Forgets failures and the kinds already logged (tests, a new data folder).
    void ResetFailures();

    /// Game thread, at the start of a frame: hand-overs until the next `Poll` only queue their bytes,
    /// and the thread is woken once for all of them, so a frame that hands over many lines switches to
    /// the writer once and the writer opens each file once for them.
    void BeginFrame();
    /// Game thread, once a frame at its end: wakes the thread for the frame's hand-overs, logs what the
    /// thread has to say, and flushes when the app has just lost focus (a phone may stop it in the
    /// background at any moment).
    void Poll();

private:
    struct File;

    File& FileFor(const std::filesystem::path& path);
    void Queue(File& file);
    /// Under the mutex, after a hand-over: whether to wake the thread now (else the frame's `Poll` will).
    bool WakeNow();
    void Run();
    void Report(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<WriteSink> sink_;
    mutable std::mutex mutex_;
    std::condition_variable workWaiting_;
    std::condition_variable workDone_;
    std::vector<std::unique_ptr<File>> files_;
    /// Indices into `files_` with work waiting, oldest first (a file appears at most once).
    std::vector<std::size_t> queue_;
    std::size_t queueHead_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    /// Lines for the log, taken by the game thread.
    std::vector<LogEntry> notes_;
    long long failures_ = 0;
    long long failuresAtFlush_ = 0;
    /// Failure kinds (folder and reason) already logged, with how many more of each were seen.
    std::map<std::string, long long> kindsLogged_;
    bool wasFocused_ = true;
    /// Between `BeginFrame` and `Poll`: hand-overs leave waking the thread to `Poll` (`wakeDue_`).
    bool batching_ = false;
    bool wakeDue_ = false;
    /// The thread's halves of the swap with a file's buffers, made with their room before the thread
    /// starts (so the thread's start allocates nothing while frames run): they come back empty with
    /// their capacity, so once warm no write allocates.
    std::string threadContents_;
    std::string threadLines_;
    std::thread thread_;
};

}  // namespace engine
