#include <gtest/gtest.h>

#include <ostream>
#include <cmath>
#include <vector>

#include "brisk/engines/validation/Physics.h"
#include "brisk/helpers/PhysicsExtensions.h"
#include "ValidationScene.h"

namespace validation_test {
namespace {

using engine::QueryTriggerInteraction;
using engine::Vector3;

constexpr float kRadius = 5.0f;
constexpr float kDegToRad = 3.14159265f / 180.0f;

/// The point at `degrees` and distance `distance` from the origin, turning from forward towards
/// right about up (the direction a positive angle about up turns).
Vector3 OnArc(float degrees, float distance) {
    return {distance * std::sin(degrees * kDegToRad), 0.0f, distance * std::cos(degrees * kDegToRad)};
}

using CircularCastFn = bool (*)(Vector3, Vector3, float, Vector3, float, std::int32_t, engine::RaycastHit&,
                                std::int32_t, QueryTriggerInteraction);

struct ArcCase {
    const char* name;
    std::int32_t rayNumber;
    std::vector<Vector3> obstacles;  ///< 0.1 unit cubes
    bool expectHit;
    Vector3 expectedPoint;  ///< near where the hit lies, when one is expected
    friend void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }
};

class CircularCastTest : public ValidationScene,
                         public ::testing::WithParamInterface<std::tuple<ArcCase, CircularCastFn>> {};

// A 90 degree arc of radius 5 about up, from forward to right.
TEST_P(CircularCastTest, ProbesTheChordsOfTheArc) {
    const auto& [c, cast] = GetParam();
    for (Vector3 obstacle : c.obstacles) Wall(obstacle, {0.1f, 0.1f, 0.1f});

    engine::RaycastHit hit;
    hit.distance = 42.0f;
    const bool found = cast(Vector3::zero(), Vector3::up(), kRadius, {0.0f, 0.0f, 2.0f}, 90.0f, c.rayNumber, hit,
                            kWalls, QueryTriggerInteraction::UseGlobal);
    ASSERT_EQ(found, c.expectHit);
    if (!c.expectHit) {
        EXPECT_EQ(hit.collider, nullptr);
        EXPECT_EQ(hit.distance, 0.0f);
        return;
    }
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_LT((hit.point - c.expectedPoint).magnitude(), 0.15f);
}

// With 3 rays the chords join the points at 0, 30, 60 and 90 degrees; each chord's middle lies at
// 5 × cos 15° ≈ 4.83 from the centre, inside the arc.
constexpr float kChordMiddle = kRadius * 0.9659258f;

INSTANTIATE_TEST_SUITE_P(
    Arcs, CircularCastTest,
    ::testing::Combine(
        ::testing::Values(
            ArcCase{"ThirdChord", 3, {OnArc(75.0f, kChordMiddle)}, true, OnArc(75.0f, kChordMiddle)},
            ArcCase{"FirstChordWins", 3, {OnArc(75.0f, kChordMiddle), OnArc(15.0f, kChordMiddle)}, true,
                    OnArc(15.0f, kChordMiddle)},
            // On the arc itself between two chord ends: three chords pass inside it, ninety come close enough.
            ArcCase{"ArcPointMissedByCoarseChords", 3, {OnArc(45.0f, kRadius)}, false, {}},
            ArcCase{"ArcPointFoundByFineChords", 90, {OnArc(45.0f, kRadius)}, true, OnArc(45.0f, kRadius)},
            ArcCase{"BeyondTheAngle", 3, {OnArc(120.0f, kChordMiddle)}, false, {}},
            ArcCase{"NoRayCastsNothing", 0, {OnArc(15.0f, kChordMiddle)}, false, {}}),
        ::testing::Values(&BriskEngines::Physics::CircularCast, &BriskKit::PhysicsExtensions::CircularCast)),
    [](const auto& tested) {
        const bool viaEngines = std::get<1>(tested.param) == &BriskEngines::Physics::CircularCast;
        return std::string(std::get<0>(tested.param).name) + (viaEngines ? "_Physics" : "_PhysicsExtensions");
    });

}  // namespace
}  // namespace validation_test
