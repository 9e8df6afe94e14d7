#include "levels/LevelProgression.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace Levels {

namespace {

/// `value` mod `count` in [0, count), also for a negative `value`.
std::int64_t FloorMod(std::int64_t value, std::int64_t count) {
    // `%` keeps the sign of `value`: -1 % 3 is -1, which becomes 2. `count` must be positive.
    const std::int64_t remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

}  // namespace

LevelData* LevelProgression::Step::GetLevel(std::int64_t turn, std::int32_t seed) const {
    if (levels.empty()) throw std::out_of_range("a step has no levels");
    const auto count = static_cast<std::int64_t>(levels.size());
    const std::int64_t position = FloorMod(turn, count);
    const std::int64_t block = (turn - position) / count;
    // The seed of a block wraps round like the 32-bit sum it is, rather than overflowing.
    const auto blockSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(block));
    return ShuffleOrdered(levels, blockSeed)[static_cast<std::size_t>(position)];
}

LevelData* LevelProgression::Loop::GetLevel(std::int32_t index, std::int32_t seed) const {
    if (steps.empty()) throw std::out_of_range("a loop has no steps");
    const auto count = static_cast<std::int64_t>(steps.size());
    const std::int64_t offset = static_cast<std::int64_t>(index) - levelMin;
    const std::int64_t step = FloorMod(offset, count);
    // The step is asked with its own turn, not the level index: with the index, a step of m levels
    // reached every n levels would only ever land on the positions that n leaves open (a step of
    // two in a loop of two steps would always play its second level).
    const std::int64_t turn = (offset - step) / count;
    return steps[static_cast<std::size_t>(step)].GetLevel(turn, seed);
}

LevelData* LevelProgression::GetLevel(std::int32_t index) {
    if (const auto cached = cachedLevels.find(index); cached != cachedLevels.end()) return cached->second;
    // The later entry wins, so list loops by rising `levelMin`: with starts 0 and 20, index 25
    // takes the second.
    for (auto loop = loops.rbegin(); loop != loops.rend(); ++loop) {
        if (loop->levelMin > index) continue;
        try {
            LevelData* answer = loop->GetLevel(index, seed);
            cachedLevels.emplace(index, answer);
            return answer;
        } catch (const std::out_of_range& error) {
            engine::Log::Error(engine::Log::Format(
                "LevelProgression \"{0}\": level {1} falls in the loop from level {2}, but {3}; using defaultlevel", name(),
                index, loop->levelMin, error.what()));
            return defaultlevel;
        }
    }
    return defaultlevel;
}

}  // namespace Levels

ENGINE_REGISTER_TYPE(Levels::LevelProgression::Step) { type.Field("levels", &Levels::LevelProgression::Step::levels); }
ENGINE_REGISTER_TYPE(Levels::LevelProgression::Loop) {
    type.Field("levelMin", &Levels::LevelProgression::Loop::levelMin);
    type.Field("steps", &Levels::LevelProgression::Loop::steps);
}
ENGINE_REGISTER_TYPE(Levels::LevelProgression) {
    type.Base<engine::Asset>();
    type.Field("defaultlevel", &Levels::LevelProgression::defaultlevel);
    type.Field("seed", &Levels::LevelProgression::seed);
    type.Field("loops", &Levels::LevelProgression::loops);
}
