/*
 * Appends event lines to a file whose path is rebuilt on each call, after making sure that the new
 * line starts on its own.
 */
#include "engine/services/EventLogFile.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

namespace engine::services {

std::string EventLogFile::Append(std::string_view line) {
    const std::filesystem::path path = Application::persistentDataPath() / fileName_;
    CloseTornLine(path);
    return FileSystem::AppendLine(path, line);
}

void EventLogFile::CloseTornLine(const std::filesystem::path& path) {
    // Checked once per file: after that every write of ours ends its line.
    if (path == checkedPath_) return;
    // Set before the file is opened, so a missing or empty file counts as checked too. Only the
    // latest path is kept: going from A to B and back checks A again.
    checkedPath_ = path;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // `ate` opens at the end, so `tellg` gives the size; an empty file has no last byte to read.
    if (!in || in.tellg() <= 0) return;
    in.seekg(-1, std::ios::end);
    const int last = in.get();
    in.close();
    if (last != '\n') std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
}

}  // namespace engine::services
