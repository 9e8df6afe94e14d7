/*
 * Builds weighted picks, vectors and rotations from draws on the engine's shared generator. Each
 * vector or rotation takes one draw per component in x, y, z order, so changing that order changes
 * what a seeded run produces.
 */
#include "tarvo-tools/core/extensions/RandomX.h"

#include <stdexcept>

#include "engine/core/Random.h"

namespace TarvoTools::Core::Extensions {

int RandomX::PickRandomFromWeightedProbabilityArray(std::span<const float> prob) {
    if (prob.empty()) throw std::invalid_argument("RandomX::PickRandomFromWeightedProbabilityArray: the weight array is empty");
    float total = 0.0f;
    for (const float weight : prob) total += weight;
    const float x = engine::Random::Range(0.0f, total);
    // A draw of exactly 0 would otherwise land on a leading zero weight.
    const bool anyPositive = total > 0.0f;
    // Weights {1, 0, 3} total 4: x = 0.5 picks index 0, while x = 2 passes the sums 1 and 1 and
    // picks index 2 at sum 4.
    float running = 0.0f;
    for (std::size_t i = 0; i < prob.size(); ++i) {
        running += prob[i];
        if (x <= running && (prob[i] > 0.0f || !anyPositive)) return static_cast<int>(i);
    }
    return static_cast<int>(prob.size() - 1);
}

engine::Vector2 RandomX::RandomVector2(engine::Vector2 min, engine::Vector2 max) {
    // The lower bound is negated, so min counts as a distance below zero: min 2 with max 5 draws
    // from -2 to 5.
    const float x = engine::Random::Range(-min.x, max.x);
    const float y = engine::Random::Range(-min.y, max.y);
    return {x, y};
}

engine::Vector2 RandomX::RandomVector2(float min, float max) { return RandomVector2({min, min}, {max, max}); }

engine::Vector3 RandomX::RandomVector3(engine::Vector3 min, engine::Vector3 max) {
    const float x = engine::Random::Range(-min.x, max.x);
    const float y = engine::Random::Range(-min.y, max.y);
    const float z = engine::Random::Range(-min.z, max.z);
    return {x, y, z};
}

engine::Vector3 RandomX::RandomVector3(float min, float max) { return RandomVector3({min, min, min}, {max, max, max}); }

engine::Quaternion RandomX::RandomQuaternion() {
    const float x = engine::Random::Range(-180.0f, 180.0f);
    const float y = engine::Random::Range(-180.0f, 180.0f);
    const float z = engine::Random::Range(-180.0f, 180.0f);
    return engine::Quaternion::Euler(x, y, z);
}

}  // namespace TarvoTools::Core::Extensions
