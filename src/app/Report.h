#pragma once
#include <filesystem>
#include <string>

namespace app {

/// What a run did, written as JSON by `--report`.
struct Report {
    int levelsPlayed = 0;
    int won = 0;
    int lost = 0;
    /// The level number the run ended on (zero-based, as the game stores it).
    int level = 0;
    long long frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
};

std::string ToJson(const Report& report);
/// Writes the report atomically; returns an error text, empty on success.
std::string WriteReport(const std::filesystem::path& path, const Report& report);

}  // namespace app
