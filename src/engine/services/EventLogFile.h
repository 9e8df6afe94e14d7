#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::services {

/// An append-only file of one event per line in the persistent data folder (the folder is read at
/// each append, so a changed folder takes effect at once). Appends are handed to the engine's file
/// writer, which writes them off the frame: a crash loses at most the lines still waiting, a failed
/// append writes nothing, and a file found ending inside a line (a crash mid-append) has that line
/// removed before the first append of the run, or closed when only its newline is missing, so every
/// line of the file stays one whole event. Failures are logged by the writer, once per kind.
class EventLogFile {
public:
    explicit EventLogFile(std::string fileName) : fileName_(std::move(fileName)) {}

    /// Hands `line` (without newline) over to be appended.
    void Append(std::string_view line);
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
    /// The folder `path_` was made for, so that an unchanged folder costs no new path.
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace engine::services
