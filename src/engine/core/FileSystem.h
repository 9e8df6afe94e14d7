#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Small file helpers shared by saves, stored settings and event logs.
namespace FileSystem {

/// Writes `contents` to a temporary file beside `path`, flushes it, then renames it over `path`,
/// so a crash leaves either the old file or the new one, never half of one. Creates missing
/// folders. Returns an error text, empty on success.
std::string WriteAtomic(const std::filesystem::path& path, std::string_view contents);

/// Appends one line (a newline is added) and flushes. Returns an error text, empty on success; a
/// failed append leaves the file as it was.
std::string AppendLine(const std::filesystem::path& path, std::string_view line);

/// The whole file, or nothing if it can't be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

/// Renames a damaged file to the first free of "NAME.bad", "NAME.bad.1", … so it is neither read
/// again nor lost, and a fresh file can take its place. Returns the new path, or nothing with
/// `error` set when the rename fails.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string& error);

}  // namespace FileSystem
}  // namespace engine
