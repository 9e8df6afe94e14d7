#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::services {

/// An append-only file of one event per line in the persistent data folder (path read at each
/// append, so a changed folder takes effect at once). A crash after an append returns loses nothing;
/// a failed one writes nothing. A file found ending inside a line (a crash mid-append) has that line
/// removed before the next append, or closed when only its newline is missing, so every line of the
/// file stays one whole event.
class EventLogFile {
public:
    explicit EventLogFile(std::string fileName) : fileName_(std::move(fileName)) {}

    /// Appends `line` (without newline). Returns an error text, empty on success.
    std::string Append(std::string_view line);
    const std::string& fileName() const { return fileName_; }

private:
    void RepairTornLine(const std::filesystem::path& path);

    std::string fileName_;
    std::filesystem::path checkedPath_;
};

}  // namespace engine::services
