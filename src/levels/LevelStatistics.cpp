/*
 * Turns the figures of a won level into analytics event names, each a fixed prefix followed by a
 * whole number. Percentages and the distance are rounded to integers first, so a single loop can
 * format all the entries.
 */
#include "levels/LevelStatistics.h"

#include <charconv>
#include <utility>

#include "engine/math/Mathf.h"

namespace Levels {

namespace {

/// `part` × 100 / `whole` in single precision, rounded half to even; 0 for a `whole` of 0, which
/// has no percentage (the quotient would be NaN or infinite).
std::int32_t RoundedPercent(std::int32_t part, std::int32_t whole) {
    if (whole == 0) return 0;
    // For example, 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38.
    return engine::Mathf::RoundToInt(static_cast<float>(part) * 100.0f / static_cast<float>(whole));
}

}  // namespace

void PlayerProgressEventNames(const LevelStatistics& statistics, std::array<std::string, 8>& names) {
    const LevelStatistics& s = statistics;
    const std::pair<const char*, std::int32_t> parts[8] = {
        {"PlayerProgress:LifePercent:", RoundedPercent(s.life, s.lifeStart)},
        {"PlayerProgress:DistTraveled:", engine::Mathf::RoundToInt(s.distanceTraveled)},
        {"PlayerProgress:ObjYesPerc:", RoundedPercent(s.usefulMoved, s.usefulCount)},
        {"PlayerProgress:ObjNoPerc:", RoundedPercent(s.uselessMoved, s.uselessCount)},
        {"PlayerProgress:ObjYesCount:", s.usefulCount},
        {"PlayerProgress:ObjNoCount:", s.uselessCount},
        {"PlayerProgress:ObjYesMoved:", s.usefulMoved},
        {"PlayerProgress:ObjNoMoved:", s.uselessMoved},
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        char digits[16];
        // The longest 32-bit value, -2147483648, takes 11 characters, so the buffer always
        // suffices. No terminator is written, hence the length taken from `end`.
        const char* end = std::to_chars(digits, digits + sizeof digits, parts[i].second).ptr;
        names[i].assign(parts[i].first).append(digits, static_cast<std::size_t>(end - digits));
    }
}

}  // namespace Levels
