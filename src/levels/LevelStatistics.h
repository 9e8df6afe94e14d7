#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Levels {

/// What a won level reports about how it was played: the convoy's remaining and starting vehicles,
/// the distance the pusher travelled, and the active obstacles counted by kind (useful or not) and
/// by whether the player moved them.
struct LevelStatistics {
    std::int32_t life = 0;
    std::int32_t lifeStart = 0;
    float distanceTraveled = 0.0f;
    std::int32_t usefulCount = 0;
    std::int32_t usefulMoved = 0;
    std::int32_t uselessCount = 0;
    std::int32_t uselessMoved = 0;
};

/// The eight "PlayerProgress:…" analytics event names of a won level, in the order they are sent:
/// life percent, distance, useful and useless moved percents, the two counts and the two moved
/// counts. Percents are single-precision and rounded half to even; a percent of a count of zero is 0.
/// Written over `names`, whose strings keep their buffers: a level won again costs no allocation.
void PlayerProgressEventNames(const LevelStatistics& statistics, std::array<std::string, 8>& names);

}  // namespace Levels
