#pragma once
// What the trials of one shipped level found, kept as a small JSON file between the ctest entry
// that plays the level and the one that compares the levels.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace difficulty {

/// Seeds every level is played with, by the bot and by the tap-only player.
constexpr int kSeeds = 10;

/// One level's trials: for each seed, the bot's vehicles left (0 after a loss) and the seconds the
/// tap-only player lasted.
struct TrialRecord {
    std::string level;
    std::vector<int> botLife;
    std::vector<bool> botWon;
    std::vector<double> passiveSeconds;
    std::vector<bool> passiveLost;
};

inline std::filesystem::path Assets() {
    const char* assets = std::getenv("CONVOY_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path(CONVOY_SOURCE_ASSETS);
}

inline std::filesystem::path RecordFile(int levelIndex) {
    return std::filesystem::path(CONVOY_TRIALS_DIR) / ("level-" + std::to_string(levelIndex) + ".json");
}

inline bool WriteRecord(int levelIndex, const TrialRecord& record) {
    std::error_code ec;
    std::filesystem::create_directories(RecordFile(levelIndex).parent_path(), ec);
    std::ofstream out(RecordFile(levelIndex), std::ios::trunc);
    out << nlohmann::json{{"level", record.level},
                          {"botLife", record.botLife},
                          {"botWon", record.botWon},
                          {"passiveSeconds", record.passiveSeconds},
                          {"passiveLost", record.passiveLost}}
               .dump();
    return static_cast<bool>(out);
}

/// The record of level `levelIndex`, or nothing when it is missing or unreadable.
inline std::optional<TrialRecord> ReadRecord(int levelIndex) {
    std::ifstream in(RecordFile(levelIndex));
    if (!in) return std::nullopt;
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    try {
        return TrialRecord{json.at("level").get<std::string>(), json.at("botLife").get<std::vector<int>>(),
                           json.at("botWon").get<std::vector<bool>>(),
                           json.at("passiveSeconds").get<std::vector<double>>(),
                           json.at("passiveLost").get<std::vector<bool>>()};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace difficulty
