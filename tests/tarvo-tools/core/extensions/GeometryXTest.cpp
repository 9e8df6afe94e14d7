/*
 * Checks small helpers for vectors, rotations, rectangles, UI transforms and colours against
 * values worked out by hand. The tests are independent of each other; only the UI transform test
 * needs a simulation, and only the rectangle test uses the shared random generator.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/extensions/ColorExtensions.h"
#include "tarvo-tools/core/extensions/QuaternionX.h"
#include "tarvo-tools/core/extensions/RectTransformX.h"
#include "tarvo-tools/core/extensions/RectX.h"
#include "tarvo-tools/core/extensions/VectorX.h"

namespace {

using namespace TarvoTools::Core::Extensions;
using engine::Vector2;
using engine::Vector3;

TEST(VectorX, SwizzlesKeepTheNamedComponents) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorX::WithY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(VectorX::ToVector2XZ(v), (Vector2{1, 3}));
    EXPECT_EQ(VectorX::ToVector2YZ(v), (Vector2{2, 3}));
    const Vector2 p{4, 5};
    // The letters name the target axes for x and y in turn: with YX, the 4 goes to Y and the 5 to
    // X, and the axis not named becomes 0.
    EXPECT_EQ(VectorX::ToVector3YX(p), (Vector3{5, 4, 0}));
    EXPECT_EQ(VectorX::ToVector3XZ(p), (Vector3{4, 0, 5}));
    EXPECT_EQ(VectorX::ToVector3ZX(p), (Vector3{5, 0, 4}));
    EXPECT_EQ(VectorX::ToVector3YZ(p), (Vector3{0, 4, 5}));
    EXPECT_EQ(VectorX::ToVector3ZY(p), (Vector3{0, 5, 4}));
    EXPECT_FLOAT_EQ(VectorX::Lerp({10, 20}, 0.25f), 12.5f);
}

TEST(QuaternionX, ComparesByAngleWithinTheTolerance) {
    const auto a = engine::Quaternion::Euler(0, 10, 0);
    const auto b = engine::Quaternion::Euler(0, 14, 0);
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, a, 0.0f));
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, b, 4.1f));
    // The two rotations are 4 degrees apart, and the sign of the tolerance doesn't matter.
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, b, -4.1f));
    EXPECT_FALSE(QuaternionX::IsEqualTo(a, b, 3.9f));
    // q and −q are the same rotation.
    const engine::Quaternion negated{-a.x, -a.y, -a.z, -a.w};
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, negated, 0.01f));
}

// The rect's x and y act as the centre, not as a corner: 10 plus or minus half of 4 gives 8 to 12,
// and 20 plus or minus half of 6 gives 17 to 23.
TEST(RectX, RandomPositionIsCentredOnTheMinimumCorner) {
    engine::Random::InitState(2);
    const engine::Rect rect{10, 20, 4, 6};
    for (int i = 0; i < 300; ++i) {
        const Vector2 p = RectX::GetRandomPosition(rect);
        ASSERT_GE(p.x, 8.0f);
        ASSERT_LE(p.x, 12.0f);
        ASSERT_GE(p.y, 17.0f);
        ASSERT_LE(p.y, 23.0f);
    }
}

TEST(RectTransformX, EdgesMoveOneSideAndKeepTheOther) {
    engine::Simulation simulation;
    auto& rt = static_cast<engine::RectTransform&>(engine::SceneObject::CreateUI("Panel")->transform());
    // The anchors stretch over the whole parent, so the size delta is the upper offset minus the
    // lower one: -20 - 10 = -30 and -5 - 7 = -12. Right and top insets are stored negated in the
    // upper offset.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({0, 0});
    RectTransformX::SetLeft(rt, 10);
    RectTransformX::SetRight(rt, 20);
    RectTransformX::SetTop(rt, 5);
    RectTransformX::SetBottom(rt, 7);
    EXPECT_EQ(RectTransformX::GetOffsetMin(rt), (Vector2{10, 7}));
    EXPECT_EQ(RectTransformX::GetOffsetMax(rt), (Vector2{-20, -5}));
    EXPECT_EQ(rt.sizeDelta(), (Vector2{-30, -12}));
}

TEST(ColorExtensions, HexReadsSixDigitsAsAnOpaqueColour) {
    const engine::Color c = ColorExtensions::HexToColor("FF8000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Eight digits and small letters are accepted, but the last two digits are ignored and alpha
    // stays 1.
    EXPECT_EQ(ColorExtensions::HexToColor("00ff0080"), (engine::Color{0, 1, 0, 1}));
    EXPECT_THROW(ColorExtensions::HexToColor("FF80"), std::invalid_argument);
    EXPECT_THROW(ColorExtensions::HexToColor("GG0000"), std::invalid_argument);
    // Red, green and blue come from the second colour, while alpha stays that of the first.
    EXPECT_EQ(ColorExtensions::WithColor({1, 1, 1, 0.25f}, {0.1f, 0.2f, 0.3f, 1}), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

}  // namespace
