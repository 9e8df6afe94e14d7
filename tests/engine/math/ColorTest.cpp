/*
 * Checks colour parsing from hex text, conversion between float and byte channels, arithmetic, and
 * the change between linear and gamma space. The hex tests are parameterised tables, one of texts
 * that must parse and one of texts that must give an empty optional.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MathTestSupport.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {
namespace {

struct HexCase {
    std::string text;
    Color32 expected;
};

// gtest finds this by argument-dependent lookup and prints the text for a failed row; without it
// the struct would be shown as raw bytes.
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.text; }

class ColorFromHex : public ::testing::TestWithParam<HexCase> {};
TEST_P(ColorFromHex, ParsesChannelsInEitherCase) {
    const HexCase c = GetParam();
    const std::optional<Color> color = Color::FromHex(c.text);
    ASSERT_TRUE(color.has_value()) << c.text;
    // The expected bytes go through ToColor, so parsing must give the same floats as converting
    // those bytes. Six digits imply an alpha of 255.
    EXPECT_EQ(*color, c.expected.ToColor()) << c.text;
}
INSTANTIATE_TEST_SUITE_P(Table, ColorFromHex,
                         ::testing::Values(HexCase{"#FF8000", {255, 128, 0, 255}}, HexCase{"#ff8000", {255, 128, 0, 255}},
                                           HexCase{"#000000", {0, 0, 0, 255}}, HexCase{"#12aBcD", {0x12, 0xAB, 0xCD, 255}},
                                           HexCase{"#FF800080", {255, 128, 0, 128}},
                                           HexCase{"#00000000", {0, 0, 0, 0}}));

class ColorFromHexMalformed : public ::testing::TestWithParam<std::string> {};
TEST_P(ColorFromHexMalformed, GivesNothing) { EXPECT_FALSE(Color::FromHex(GetParam()).has_value()) << GetParam(); }
// Many rows have the right length and fail on a character alone. The string with an embedded zero
// is split in two because "\0000" would be read as a longer octal escape; its explicit length of 7
// keeps the characters after the zero.
INSTANTIATE_TEST_SUITE_P(Table, ColorFromHexMalformed,
                         ::testing::Values("", "#", "FF8000", "FF800080", "#FF800", "#FF80000", "#FF8000FF0",
                                           "#GG0000", "#FF 000", "#-F8000", "#0x1234", "##FF8000", "#FF8000\n",
                                           std::string("#FF\0" "000", 7), "#ÿÿÿ"));

TEST(Color32Conversion, RoundsClampsAndRoundTrips) {
    // Out-of-range channels are clamped, and 0.5 × 255 = 127.5 rounds up to 128.
    EXPECT_EQ(Color32::FromColor(Color(2.0f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
    EXPECT_EQ(Color32::FromColor(Color(0.2f, 0.4f, 0.6f, 0.0f)), Color32(51, 102, 153, 0));
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        // Green runs backwards and alpha at half speed, so mixing either up with another channel
        // would break the round trip.
        const Color32 c(byte, static_cast<std::uint8_t>(255 - value), byte, static_cast<std::uint8_t>(value / 2));
        ASSERT_EQ(Color32::FromColor(c.ToColor()), c) << value;
    }
}

TEST(ColorArithmetic, LerpTintAndNamedColours) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    // Going twice the way from clear to red doubles alpha as well, and nothing is clamped; the
    // Lerp above stops at white for a factor of 4.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::red(), 2.0f), Color(2, 0, 0, 2));
    EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::green() + Color::blue(), Color(0, 1, 1, 2));
    EXPECT_EQ(0.5f * Color::white(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::gray(), Color::grey());
    EXPECT_NE(Color::cyan(), Color::magenta());
    EXPECT_EQ(Color::white().WithAlpha(0.25f), Color(1, 1, 1, 0.25f));
}

TEST(ColorSpaces, LinearAndGammaKeepAlphaAndInvertEachOther) {
    const Color c(0.5f, 0.25f, 1.0f, 0.3f);
    const Color linear = c.linear();
    // The standard sRGB curve: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.21404. Alpha is not on the
    // curve, so it is compared with ==.
    EXPECT_NEAR(linear.r, 0.2140411f, 1e-5f);
    EXPECT_EQ(linear.a, 0.3f);
    const Color back = linear.gamma();
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_EQ(back.a, 0.3f);
}

}  // namespace
}  // namespace engine
