#include "engine/core/FileWriter.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Resets.h"

namespace engine {
namespace {

/// Room each buffer starts with, so that a file's usual batches (a won level's lines, a small save)
/// never make a warm buffer grow; a bigger piece grows it once.
constexpr std::size_t kLinesRoom = 16 * 1024;
constexpr std::size_t kContentsRoom = 4 * 1024;
/// Files a game writes (saves, settings, event logs), with room to spare: the lists of files and of
/// files waiting never grow in play.
constexpr std::size_t kFilesRoom = 16;

}  // namespace

/// One file's waiting work. `path` never changes; the rest is read and written under the mutex,
/// except `repaired`, which only the thread uses.
struct FileWriter::File {
    File(std::filesystem::path p, std::size_t i) : path(std::move(p)), index(i) {
        contents.reserve(kContentsRoom);
        lines.reserve(kLinesRoom);
    }
    const std::filesystem::path path;
    /// Its place in `files_`.
    const std::size_t index;
    bool queued = false;
    /// `contents` is the whole new file.
    bool replace = false;
    std::string contents;
    /// Whole lines to append (after `contents` when replacing).
    std::string lines;
    bool repaired = false;
};

std::string DiskSink::Replace(const std::filesystem::path& path, std::string_view contents) {
    return FileSystem::WriteAtomic(path, contents);
}

std::string DiskSink::Append(const std::filesystem::path& path, std::string_view lines) {
    return FileSystem::AppendLines(path, lines);
}

std::optional<LogEntry> DiskSink::Repair(const std::filesystem::path& path) { return FileSystem::RepairJsonLines(path); }

FileWriter& FileWriter::Shared() {
    static FileWriter writer(std::make_unique<DiskSink>());
    return writer;
}

FileWriter::FileWriter(std::unique_ptr<WriteSink> sink) : sink_(std::move(sink)) {
    files_.reserve(kFilesRoom);
    queue_.reserve(kFilesRoom);
    threadContents_.reserve(kContentsRoom);
    threadLines_.reserve(kLinesRoom);
    thread_ = std::thread([this] { Run(); });
}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workWaiting_.notify_one();
    thread_.join();
}

FileWriter::File& FileWriter::FileFor(const std::filesystem::path& path) {
    for (const auto& file : files_)
        if (file->path == path) return *file;
    files_.push_back(std::make_unique<File>(path, files_.size()));
    return *files_.back();
}

const std::filesystem::path& FileWriter::Entry(std::string_view path) {
    std::lock_guard lock(mutex_);
    for (const auto& file : files_)
        if (file->path.native() == path) return file->path;
    return FileFor(std::filesystem::path(path)).path;
}

void FileWriter::Queue(File& file) {
    if (file.queued) return;
    file.queued = true;
    queue_.push_back(file.index);
}

void FileWriter::Replace(const std::filesystem::path& path, std::string_view contents) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        File& file = FileFor(path);
        file.replace = true;
        file.contents.assign(contents);
        file.lines.clear();  // superseded: the new contents replace the whole file
        Queue(file);
        wake = WakeNow();
    }
    if (wake) workWaiting_.notify_one();
}

void FileWriter::AppendLine(const std::filesystem::path& path, std::string_view line) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        File& file = FileFor(path);
        file.lines.append(line).push_back('\n');
        Queue(file);
        wake = WakeNow();
    }
    if (wake) workWaiting_.notify_one();
}

bool FileWriter::WakeNow() {
    if (batching_) wakeDue_ = true;
    return !batching_;
}

void FileWriter::BeginFrame() {
    std::lock_guard lock(mutex_);
    batching_ = true;
}

void FileWriter::Run() {
    std::string& contents = threadContents_;
    std::string& lines = threadLines_;
    std::unique_lock lock(mutex_);
    for (;;) {
        workWaiting_.wait(lock, [this] { return stopping_ || queueHead_ < queue_.size(); });
        if (queueHead_ == queue_.size()) break;  // stopping, and nothing is left
        File& file = *files_[queue_[queueHead_++]];
        if (queueHead_ == queue_.size()) {
            queue_.clear();
            queueHead_ = 0;
        }
        const bool replace = std::exchange(file.replace, false);
        if (replace) contents.swap(file.contents);
        lines.swap(file.lines);
        file.queued = false;
        busy_ = true;
        lock.unlock();

        std::string error;
        std::optional<LogEntry> repairNote;
        if (replace) {
            error = sink_->Replace(file.path, contents);
            file.repaired = true;  // a whole new file has no cut line
        }
        if (!lines.empty() && error.empty()) {
            if (!file.repaired) repairNote = sink_->Repair(file.path);
            file.repaired = true;
            error = sink_->Append(file.path, lines);
        }
        contents.clear();
        lines.clear();

        lock.lock();
        busy_ = false;
        if (repairNote) notes_.push_back(std::move(*repairNote));
        if (!error.empty()) {
            ++failures_;
            // One kind is one folder and one reason ("No space left on device"): logged the first time.
            const std::size_t colon = error.rfind(": ");
            const std::string reason = colon == std::string::npos ? error : error.substr(colon + 2);
            const std::string folder = file.path.parent_path().string();
            const auto [kind, isNew] = kindsLogged_.try_emplace(folder + ": " + reason, 0);
            if (isNew) {
                std::string note = Log::Format(
                    "Files in {0} can't be written: {1} ({2}); later failures of this kind are counted, not logged",
                    folder, reason, error);
                notes_.push_back({LogLevel::Error, std::move(note)});
            } else {
                ++kind->second;
            }
        }
        workDone_.notify_all();
    }
}

void FileWriter::Report(std::unique_lock<std::mutex>& lock) {
    if (notes_.empty()) return;
    std::vector<LogEntry> notes;
    notes.swap(notes_);
    lock.unlock();  // a log sink may hand work over itself
    for (const LogEntry& note : notes) Log::Write(note.level, note.message);
    lock.lock();
}

bool FileWriter::Flush() {
    workWaiting_.notify_one();
    std::unique_lock lock(mutex_);
    workDone_.wait(lock, [this] { return queueHead_ == queue_.size() && !busy_; });
    for (auto& [kind, more] : kindsLogged_) {
        if (more > 0) notes_.push_back({LogLevel::Error, Log::Format("{0}: {1} more writes failed", kind, more)});
        more = 0;
    }
    Report(lock);
    const bool clean = failures_ == failuresAtFlush_;
    failuresAtFlush_ = failures_;
    return clean;
}

bool FileWriter::Idle() const {
    std::lock_guard lock(mutex_);
    return queueHead_ == queue_.size() && !busy_;
}

long long FileWriter::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

void FileWriter::ResetFailures() {
    std::lock_guard lock(mutex_);
    failures_ = failuresAtFlush_ = 0;
    kindsLogged_.clear();
}

void FileWriter::Poll() {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        batching_ = false;
        wake = std::exchange(wakeDue_, false);
    }
    if (wake) workWaiting_.notify_one();  // the frame's hand-overs, all at once
    const bool focused = Application::isFocused();
    if (wasFocused_ && !focused) Flush();
    wasFocused_ = focused;
    std::unique_lock lock(mutex_);
    Report(lock);
}

namespace {

// A test's writes are on disk before the next test starts, and its failures are not the next one's.
const Resets::Registrar reset{"engine.filewriter",
                              [] {
                                  FileWriter::Shared().Flush();
                                  FileWriter::Shared().ResetFailures();
                              }};

}  // namespace

}  // namespace engine
