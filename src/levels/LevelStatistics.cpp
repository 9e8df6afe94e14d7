#include "levels/LevelStatistics.h"

#include "engine/math/Mathf.h"

namespace Levels {

namespace {

/// `part` × 100 / `whole` in single precision, rounded half to even; 0 for a `whole` of 0, which
/// has no percentage (the quotient would be NaN or infinite).
std::int32_t RoundedPercent(std::int32_t part, std::int32_t whole) {
    if (whole == 0) return 0;
    return engine::Mathf::RoundToInt(static_cast<float>(part) * 100.0f / static_cast<float>(whole));
}

}  // namespace

std::array<std::string, 8> PlayerProgressEventNames(const LevelStatistics& statistics) {
    const LevelStatistics& s = statistics;
    return {
        "PlayerProgress:LifePercent:" + std::to_string(RoundedPercent(s.life, s.lifeStart)),
        "PlayerProgress:DistTraveled:" + std::to_string(engine::Mathf::RoundToInt(s.distanceTraveled)),
        "PlayerProgress:ObjYesPerc:" + std::to_string(RoundedPercent(s.usefulMoved, s.usefulCount)),
        "PlayerProgress:ObjNoPerc:" + std::to_string(RoundedPercent(s.uselessMoved, s.uselessCount)),
        "PlayerProgress:ObjYesCount:" + std::to_string(s.usefulCount),
        "PlayerProgress:ObjNoCount:" + std::to_string(s.uselessCount),
        "PlayerProgress:ObjYesMoved:" + std::to_string(s.usefulMoved),
        "PlayerProgress:ObjNoMoved:" + std::to_string(s.uselessMoved),
    };
}

}  // namespace Levels
