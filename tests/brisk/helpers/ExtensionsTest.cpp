/*
 * Pins down the vector, string, layer and point-spreading helpers with small literal examples. The
 * tests share no state; the two string cleaners run from tables of the same input and output
 * struct. Only the layer test creates scene objects, so only it keeps a Simulation alive while it
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "brisk/helpers/MathfExtensions.h"
#include "brisk/helpers/PointInsideCircle.h"
#include "brisk/helpers/SceneObjectExtensions.h"
#include "brisk/helpers/StringExtensions.h"
#include "brisk/helpers/Vector2Extensions.h"
#include "brisk/helpers/Vector3Extensions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace V3 = BriskKit::Vector3Extensions;
namespace V2 = BriskKit::Vector2Extensions;
namespace Str = BriskKit::StringExtensions;

TEST(VectorExtensionsTest, ComponentPicksAndReplacements) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(V3::OnlyX(v), (Vector3{1, 0, 0}));
    EXPECT_EQ(V3::OnlyY(v), (Vector3{0, 2, 0}));
    EXPECT_EQ(V3::OnlyZ(v), (Vector3{0, 0, 3}));
    EXPECT_EQ(V3::WithX(v, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(V3::WithY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(V3::WithZ(v, 9), (Vector3{1, 2, 9}));
    EXPECT_EQ(V3::ToVector2XY(v), (Vector2{1, 2}));
    EXPECT_EQ(V3::ToVector2XZ(v), (Vector2{1, 3}));
    EXPECT_EQ(V3::ToVector2YZ(v), (Vector2{2, 3}));

    const Vector2 w{4, 5};
    EXPECT_EQ(V2::WithX(w, 0), (Vector2{0, 5}));
    EXPECT_EQ(V2::WithY(w, 0), (Vector2{4, 0}));
    EXPECT_EQ(V2::Vector3XY(w), (Vector3{4, 5, 0}));
    // The letters name where w.x and then w.y land, not where they are read from: YX puts 4 into y
    // and 5 into x. The axis not named becomes 0.
    EXPECT_EQ(V2::Vector3YX(w), (Vector3{5, 4, 0}));
    EXPECT_EQ(V2::Vector3XZ(w), (Vector3{4, 0, 5}));
    EXPECT_EQ(V2::Vector3ZX(w), (Vector3{5, 0, 4}));
    EXPECT_EQ(V2::Vector3YZ(w), (Vector3{0, 4, 5}));
    EXPECT_EQ(V2::Vector3ZY(w), (Vector3{0, 5, 4}));
    // The difference is (1, 2, 2), and 1 + 4 + 4 = 9; no square root is taken.
    EXPECT_FLOAT_EQ(BriskKit::MathfExtensions::OpimizedSubstractSqrMagnitude({1, 2, 3}, {0, 0, 1}), 9);
}

TEST(VectorExtensionsTest, WithMagnitudeKeepsDirectionAndZeroStaysZero) {
    // (3, 0, 4) has length 5, so a magnitude of 10 doubles each component.
    const Vector3 scaled = V3::WithMagnitude({3, 0, 4}, 10);
    EXPECT_NEAR(scaled.x, 6, 1e-5);
    EXPECT_NEAR(scaled.z, 8, 1e-5);
    // A zero vector has no direction to scale, so it comes back as zero whatever magnitude is
    // asked for.
    EXPECT_EQ(V3::WithMagnitude(Vector3::zero(), 5), Vector3::zero());
}

TEST(VectorExtensionsTest, LineLineIntersection) {
    // Preset to a value that is no valid answer, so the checks show that the function writes the
    // result both on success and on failure.
    Vector3 hit{7, 7, 7};
    // Each line is a point followed by a direction. The second starts at (2, -1, 0) and runs along
    // y, so it meets the x axis at (2, 0, 0), one unit from its point.
    ASSERT_TRUE(V3::LineLineIntersection(hit, {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 1, 0}));
    EXPECT_NEAR(hit.x, 2, 1e-5);
    EXPECT_NEAR(hit.y, 0, 1e-5);

    hit = {7, 7, 7};
    EXPECT_FALSE(V3::LineLineIntersection(hit, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0})) << "parallel";
    EXPECT_EQ(hit, Vector3::zero());
    // Reset again, since the parallel case has just left zero here and would hide a missing write.
    hit = {7, 7, 7};
    EXPECT_FALSE(V3::LineLineIntersection(hit, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0})) << "skew";
    EXPECT_EQ(hit, Vector3::zero());
}

struct TextCase {
    const char* input;
    const char* output;
};

class ClassNameCleanTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(ClassNameCleanTest, Cleans) { EXPECT_EQ(Str::ClassNameClean(GetParam().input), GetParam().output); }
// Leading digits move to the end, and what follows them directly is not capitalised: "3d model"
// gives "dModel3". Digits further in stay in place, a dot is kept and does not start a new word,
// and text made only of digits is unchanged.
INSTANTIATE_TEST_SUITE_P(Examples, ClassNameCleanTest,
                         ::testing::Values(TextCase{"2 player mode", "PlayerMode2"}, TextCase{"3d model", "dModel3"},
                                           TextCase{"my_class-name here", "MyClassNameHere"},
                                           TextCase{"already Pascal", "AlreadyPascal"},
                                           TextCase{"level 12 boss", "Level12Boss"}, TextCase{"a.b", "A.b"},
                                           TextCase{"123", "123"}, TextCase{"", ""}));

class FileNameCleanTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(FileNameCleanTest, Cleans) { EXPECT_EQ(Str::FileNameClean(GetParam().input), GetParam().output); }
// Unlike the class name cleaner, this one also drops the dot and capitalises what follows it.
// Capitals already present stay, and empty input gets a fixed name instead of staying empty.
INSTANTIATE_TEST_SUITE_P(Examples, FileNameCleanTest,
                         ::testing::Values(TextCase{"my file-name.txt", "MyFileNameTxt"}, TextCase{"", "unnamed"},
                                           TextCase{"save#2", "Save2"}, TextCase{"ABC", "ABC"}));

TEST(StringExtensionsTest, HexRoundTripsEveryCharacter) {
    // Each UTF-16 unit becomes four hex digits, so 'a' (0x61) is written as 0061.
    EXPECT_EQ(Str::ConvertAsciiToHex(u"abc"), "006100620063");
    // The samples include the empty string, the highest unit 0xffff and an embedded nul. The nul
    // sample passes its length, 6, because a constructor taking only the pointer would stop at the
    // nul.
    const std::u16string samples[] = {u"", u"Convoy 1!", u"\u00e9t\u00e9", std::u16string(1, u'\xffff'),
                                      std::u16string(u"nul\0in", 6)};
    for (const std::u16string& text : samples) EXPECT_EQ(Str::ConvertHexToAscii(Str::ConvertAsciiToHex(text)), text);
    // Digits are accepted in either case: 004A is 'J' and 006b is 'k'.
    EXPECT_EQ(Str::ConvertHexToAscii("004A006b"), u"Jk");
}

TEST(StringExtensionsTest, MalformedHexNamesThePosition) {
    try {
        // Eight characters make two complete groups, so only the 'g' is wrong. Its position counts
        // from zero over the whole text, not within its group.
        Str::ConvertHexToAscii("00610g62");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("position 5"), std::string::npos) << error.what();
    }
    // Five digits leave an incomplete group of four, which is refused even though each digit is
    // valid.
    EXPECT_THROW(Str::ConvertHexToAscii("00610"), std::invalid_argument);
}

TEST(SceneObjectExtensionsTest, SetLayerReachesDescendantsOnlyWhenRecursive) {
    engine::Simulation simulation;
    auto* root = engine::SceneObject::Create("Root");
    auto* child = engine::SceneObject::Create("Child");
    auto* grandChild = engine::SceneObject::Create("GrandChild");
    child->transform().SetParent(&root->transform());
    grandChild->transform().SetParent(&child->transform());

    BriskKit::SceneObjectExtensions::SetLayer(*root, 5, false);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 0);

    // The grandchild shows that the recursion goes past direct children.
    BriskKit::SceneObjectExtensions::SetLayer(*root, 9, true);
    EXPECT_EQ(child->layer(), 9);
    EXPECT_EQ(grandChild->layer(), 9);
}

TEST(PointInsideCircleTest, OnePositionIsTheSpawnPoint) {
    const auto points = BriskKit::PointInsideCircle::Generate({1, 2, 3}, engine::Quaternion(), 0.5f, 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], (Vector3{1, 2, 3}));
    EXPECT_TRUE(BriskKit::PointInsideCircle::Generate({}, engine::Quaternion(), 1, 0).empty());
}

TEST(PointInsideCircleTest, PointsSpreadOnTheRotatedPlaneWithinTheOuterRadius) {
    const Vector3 centre{10, 0, 0};
    const int count = 20;
    const float radius = 0.5f;
    const auto flat = BriskKit::PointInsideCircle::Generate(centre, engine::Quaternion(), radius, count);
    ASSERT_EQ(flat.size(), static_cast<size_t>(count));
    EXPECT_EQ(flat[0], centre);
    // The outer radius grows with the square root of the count, so the disc has the area of count
    // circles of the given radius: sqrt(0.25 * 20) is about 2.236.
    const float outer = std::sqrt(radius * radius * count);
    EXPECT_NEAR((flat.back() - centre).magnitude(), outer, 1e-4) << "the last point is on the rim";
    for (const Vector3& p : flat) {
        EXPECT_FLOAT_EQ(p.y, 0);
        EXPECT_LE((p - centre).magnitude(), outer + 1e-4f);
    }
    // Compares each pair once; points closer than 0.25 would count as bunched up.
    for (size_t i = 1; i < flat.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_GT((flat[i] - flat[j]).magnitude(), radius * 0.5f) << i << "," << j;

    // Same count and radius as the flat set, so points can be compared index by index: turning
    // about the centre must leave their distances from it unchanged.
    const auto upright = BriskKit::PointInsideCircle::Generate(centre, engine::Quaternion::Euler(90, 0, 0), radius, count);
    for (size_t i = 0; i < upright.size(); ++i) {
        EXPECT_NEAR(upright[i].z, 0, 1e-4) << "rotated about X, the disc stands in the XY plane";
        EXPECT_NEAR((upright[i] - centre).magnitude(), (flat[i] - centre).magnitude(), 1e-4);
    }
}

}  // namespace
