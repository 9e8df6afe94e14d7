#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

/// Small file helpers shared by saves, stored settings and event logs.
namespace FileSystem {

/// Writes `contents` to a temporary file beside `path`, flushes it, then renames it over `path`,
/// so a crash leaves either the old file or the new one, never half of one. Creates missing
/// folders. Returns an error text, empty on success.
std::string WriteAtomic(const std::filesystem::path& path, std::string_view contents);

/// Appends `lines` (whole lines, each ended by its newline) in one write. Returns an error text, empty
/// on success; a failed append leaves the file as it was.
std::string AppendLines(const std::filesystem::path& path, std::string_view lines);

/// For a file of one JSON object a line, found ending inside a line (a crash mid-append): removes that
/// cut line, or closes it when only its newline is missing, so every line stays one whole object. Returns
/// the line for the log when there was something to repair.
std::optional<LogEntry> RepairJsonLines(const std::filesystem::path& path);

/// The whole file, or nothing if it can't be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

/// Renames a damaged file to the first free of "NAME.bad", "NAME.bad.1", … so it is neither read
/// again nor lost, and a fresh file can take its place. Returns the new path, or nothing with
/// `error` set when the rename fails.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& error);

}  // namespace FileSystem
}  // namespace engine
