#pragma once
// Files the fuzz targets read their input from, and the checks that make a fault a finding.
#include <filesystem>
#include <string_view>

namespace fuzzing {

/// This process's own folder in memory-backed temporary storage (so the atomic writes' flushes cost
/// nothing), made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();

/// Replaces `path` with `bytes`, creating its folder.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// A content folder under the scratch folder for references to resolve into: templates (one
/// nesting another, one containing itself) and settings assets (one referring to itself). Returns
/// its root; the caller opens it.
std::filesystem::path WriteContentFolder();

/// Ends the run as a finding, naming what did not hold, unless `holds`.
void Check(bool holds, std::string_view what);

}  // namespace fuzzing
