// Small helpers of the benchmarks that run the whole game on the shipped content.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/PlayerController.h"
#include "levels/LevelSceneDefault.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// The content folder: `CONVOY_ASSETS` when set, else the source tree's.
inline std::filesystem::path Assets() {
    const char* assets = std::getenv("CONVOY_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path(CONVOY_SOURCE_ASSETS);
}

/// The value below which a share `p` (0 to 1) of `values` lies; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

/// The middle value of `values` (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Whether a level is being played: its pusher is steering.
inline bool InPlay() {
    const auto* level = Levels::Level<Levels::LevelSceneDefault>::Instance();
    const Games::PlayerController* pusher = level ? level->PlayerController() : nullptr;
    return pusher && pusher->isPlaying;
}

}  // namespace bench
