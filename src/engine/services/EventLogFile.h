#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::services {

/// An append-only file of one event per line in the persistent data folder (path read at each
/// append, so a changed folder takes effect at once). A crash after an append returns loses nothing;
/// a crash during one can only cut that last line, and a file found ending inside a line gets it
/// closed before the next append, so no event runs into another.
class EventLogFile {
public:
    explicit EventLogFile(std::string fileName) : fileName_(std::move(fileName)) {}

    /// Appends `line` (without newline). Returns an error text, empty on success.
    std::string Append(std::string_view line);
    const std::string& fileName() const { return fileName_; }

private:
    void CloseTornLine(const std::filesystem::path& path);

    std::string fileName_;
    std::filesystem::path checkedPath_;
};

}  // namespace engine::services
