#include <gtest/gtest.h>

#include <ostream>
#include <array>
#include <vector>

#include "brisk/engines/validation/Physics.h"
#include "engine/core/Log.h"
#include "engine/physics/RaycastHit.h"

namespace {

using BriskEngines::Physics;

/// Hits are told apart by `point.x`, their slot in the buffer before filtering.
struct FilterCase {
    const char* name;
    std::vector<float> distances;
    std::vector<float> keptDistances;  ///< after filtering, in buffer order
    std::vector<float> keptIds;
    float closestId;  ///< −1: no hit left, the closest is an empty record
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class FilterHitTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterHitTest, DropsInitialOverlapsAndBacksOffTheRest) {
    const FilterCase& c = GetParam();
    std::vector<engine::RaycastHit> hits;
    float id = 0.0f;
    for (float distance : c.distances) {
        engine::RaycastHit hit;
        hit.point.x = id++;
        hit.distance = distance;
        hits.push_back(hit);
    }
    std::int32_t count = static_cast<std::int32_t>(hits.size());
    engine::RaycastHit closest;
    closest.point.x = 99.0f;  // must be overwritten even when nothing is left

    Physics::FilterHit(count, closest, hits);

    ASSERT_EQ(count, static_cast<std::int32_t>(c.keptDistances.size()));
    for (std::size_t i = 0; i < c.keptDistances.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, c.keptDistances[i], 1e-6f) << "slot " << i;
        EXPECT_EQ(hits[i].point.x, c.keptIds[i]) << "slot " << i;
    }
    if (c.closestId < 0.0f) {
        EXPECT_EQ(closest.collider, nullptr);
        EXPECT_EQ(closest.point.x, 0.0f);
        EXPECT_EQ(closest.distance, 0.0f);
    } else {
        EXPECT_EQ(closest.point.x, c.closestId);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, FilterHitTest,
    ::testing::Values(
        // The last hit moves into the dropped slot and is examined there.
        FilterCase{"WorkedExample", {0.0f, 0.5f, 0.2f}, {0.198f, 0.498f}, {2.0f, 1.0f}, 2.0f},
        FilterCase{"TrailingOverlapIsJustDropped", {0.3f, 0.1f, 0.0f}, {0.298f, 0.098f}, {0.0f, 1.0f}, 1.0f},
        // A moved-in hit that is itself an overlap is dropped too.
        FilterCase{"ChainOfOverlaps", {0.0f, 0.4f, -1.0f, 0.0f}, {0.398f}, {1.0f}, 1.0f},
        FilterCase{"OnlyOverlaps", {0.0f, -0.5f}, {}, {}, -1.0f},
        // Equal distances: the first one stays the closest.
        FilterCase{"TieKeepsTheFirst", {0.7f, 0.7f}, {0.698f, 0.698f}, {0.0f, 1.0f}, 0.0f}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(FilterHitLimitsTest, CountBeyondTheBufferIsCutWithAnError) {
    engine::LogCapture log;
    std::array<engine::RaycastHit, 2> hits{};
    hits[0].distance = 1.0f;
    hits[1].distance = 2.0f;
    std::int32_t count = 5;
    engine::RaycastHit closest;
    Physics::FilterHit(count, closest, hits);
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(closest.distance, 0.998f, 1e-6f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "numberHit 5"), 1u);
}

}  // namespace
