#include "engine/services/EventLogFile.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine::services {
namespace {

/// Bytes read at a time while looking back for the start of the last line.
constexpr std::streamoff ScanChunk = 4096;

}  // namespace

std::string EventLogFile::Append(std::string_view line) {
    const std::filesystem::path path = Application::persistentDataPath() / fileName_;
    RepairTornLine(path);
    return FileSystem::AppendLine(path, line);
}

void EventLogFile::RepairTornLine(const std::filesystem::path& path) {
    // Checked once per file: after that every append of ours ends its line or writes nothing.
    if (path == checkedPath_) return;
    checkedPath_ = path;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return;
    const std::streamoff size = in.tellg();
    if (size <= 0) return;
    // The bytes after the last newline, read back from the end a chunk at a time.
    std::string tail;
    std::streamoff lineStart = size;
    std::string chunk;
    while (lineStart > 0) {
        const std::streamoff begin = std::max<std::streamoff>(0, lineStart - ScanChunk);
        chunk.resize(static_cast<std::size_t>(lineStart - begin));
        in.seekg(begin);
        if (!in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) return;
        const std::size_t newline = chunk.rfind('\n');
        const std::size_t kept = newline == std::string::npos ? 0 : newline + 1;
        tail.insert(0, chunk, kept);
        lineStart = begin + static_cast<std::streamoff>(kept);
        if (newline != std::string::npos) break;
    }
    in.close();
    if (tail.empty()) return;
    if (nlohmann::json::parse(tail, nullptr, false).is_object()) {
        // Only the newline was lost: the event is whole and is kept.
        std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
        return;
    }
    std::error_code error;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(lineStart), error);
    if (error) {
        // Closed at least, so the next event starts a line of its own.
        Log::Error(Log::Format("{0}: ends in a cut line that can't be removed ({1}); it is closed instead", path.string(),
                               error.message()));
        std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
    } else {
        Log::Warning(Log::Format("{0}: removed a cut last line of {1} bytes", path.string(), tail.size()));
    }
}

}  // namespace engine::services
