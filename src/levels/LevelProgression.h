#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/content/Asset.h"
#include "levels/LevelData.h"
#include "tarvo-tools/core/extensions/SubtractiveRandom.h"

namespace Levels {

/// The settings asset that maps a level number to a level data asset: loops, each applying from
/// its `levelMin` on, cycle through their steps; each step walks its levels in a seeded order that
/// always starts with its first level. The answer depends only on the number, the asset and the
/// seed, so a level number gives the same level on every device and every run.
class LevelProgression : public engine::Asset {
public:
    /// A group of levels played in a seeded order, block after block.
    struct Step {
        std::vector<LevelData*> levels;

        /// The level of the step's turn `turn` (0 for its first): level `turn` mod m of the order
        /// `ShuffleOrdered(levels, seed + turn / m)` (m levels). Throws std::out_of_range when the
        /// step has no levels.
        LevelData* GetLevel(std::int64_t turn, std::int32_t seed) const;
    };

    /// Steps played in turn from the level index `levelMin` on.
    struct Loop {
        std::int32_t levelMin = 0;
        std::vector<Step> steps;

        std::int32_t LevelMin() const { return levelMin; }
        /// With n steps and k = index − levelMin: step k mod n, asked for its turn k / n, so each
        /// step walks all of its levels whatever n is. Throws std::out_of_range when the loop has no
        /// steps or that step has no levels.
        LevelData* GetLevel(std::int32_t index, std::int32_t seed) const;
    };

    /// Designer value: the answer when no loop applies (may be empty).
    LevelData* defaultlevel = nullptr;
    /// Designer value: the base seed of every shuffled order.
    std::int32_t seed = 0;
    std::vector<Loop> loops;

    /// The level data for level index `index` (0 is the first level). Scans the loops from the last
    /// to the first and asks the first whose `levelMin` ≤ `index`; answers are cached for the run.
    /// Without such a loop, or when that loop cannot answer (logged as an error), `defaultlevel`,
    /// not cached.
    LevelData* GetLevel(std::int32_t index);

    /// The answers computed so far, by level index.
    const std::map<std::int32_t, LevelData*>& CachedLevels() const { return cachedLevels; }

    /// A copy of `list` in the order given by `draw` (a non-negative integer): the first element
    /// first, then repeatedly element `draw` mod (elements left) of the rest.
    template <class T>
    static std::vector<T> ShuffleOrderedByDraw(const std::vector<T>& list, std::int32_t draw) {
        std::vector<T> source = list;
        std::vector<T> result;
        result.reserve(source.size());
        std::size_t next = 0;
        while (!source.empty()) {
            result.push_back(source[next]);
            source.erase(source.begin() + static_cast<std::ptrdiff_t>(next));
            if (!source.empty()) next = static_cast<std::size_t>(draw) % source.size();
        }
        return result;
    }
    /// A copy of `list` in a seeded order whose first element is always the list's first: one draw
    /// from a `SubtractiveRandom` seeded with `seed`, then `ShuffleOrderedByDraw`.
    template <class T>
    static std::vector<T> ShuffleOrdered(const std::vector<T>& list, std::int32_t seed) {
        TarvoTools::Core::Extensions::SubtractiveRandom random(seed);
        return ShuffleOrderedByDraw(list, random.Next());
    }

private:
    std::map<std::int32_t, LevelData*> cachedLevels;
};

}  // namespace Levels
