/*
 * Pins down the text made from numbers: abbreviated values with a suffix, the two-decimal pattern,
 * the suffix names and grouped thousands. Values below a thousand use a comma for decimals, while
 * abbreviated ones use a dot. Rounding to two decimals comes before abbreviation, and abbreviation
 * then cuts digits instead of rounding them.
 */
#include "tarvo-tools/core/extensions/StringX.h"

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using TarvoTools::Core::Extensions::StringX;

struct FormattedCase {
    double value;
    const char* expected;
};

class StringXDoubles : public testing::TestWithParam<FormattedCase> {};

TEST_P(StringXDoubles, FormatsTwoDecimalsThenAbbreviates) {
    EXPECT_EQ(StringX::ToStringFormated(GetParam().value), GetParam().expected) << GetParam().value;
}

// Rounding first turns 999.999 into 1000 and so into 1K, whereas 1999999 is cut to 1.99M and 12345
// to 12.34K. The two digits after the dot vanish only when both are zero: 1000 gives 1K, but 1500
// gives 1.50K.
INSTANTIATE_TEST_SUITE_P(Examples, StringXDoubles,
                         testing::Values(FormattedCase{1234, "1.23K"}, FormattedCase{1999999, "1.99M"},
                                         FormattedCase{999.999, "1K"}, FormattedCase{0.5, "0,5"},
                                         FormattedCase{0, "0"}, FormattedCase{1000, "1K"},
                                         FormattedCase{1050, "1.05K"}, FormattedCase{1500, "1.50K"},
                                         FormattedCase{12345, "12.34K"}, FormattedCase{1234567, "1.23M"},
                                         FormattedCase{12.5, "12,5"}, FormattedCase{0.25, "0,25"},
                                         FormattedCase{0.125, "0,13"}, FormattedCase{0.004, "0"},
                                         FormattedCase{-1234, "-1.23K"}, FormattedCase{999, "999"},
                                         FormattedCase{123456789012.0, "123.45B"}, FormattedCase{2.5e15, "2.50Q"},
                                         FormattedCase{7.0e18, "7KQ"}));

TEST(StringX, FloatsRoundAtTheirOwnPrecisionFirst) {
    EXPECT_EQ(StringX::ToStringFormated(999.999f), "1K");
    EXPECT_EQ(StringX::ToStringFormated(0.5f), "0,5");
    EXPECT_EQ(StringX::ToStringFormated(0.1f), "0,1");
    EXPECT_EQ(StringX::ToStringFormated(1234.5f), "1.23K");
}

TEST(StringX, IntegersHaveNoDecimals) {
    EXPECT_EQ(StringX::ToStringFormated(0), "0");
    EXPECT_EQ(StringX::ToStringFormated(42), "42");
    EXPECT_EQ(StringX::ToStringFormated(1234), "1.23K");
    // The lowest int has no positive counterpart in int, so its sign cannot be removed by negating
    // it in that type. The digits 2147483648 are cut to 2.14.
    EXPECT_EQ(StringX::ToStringFormated(INT_MIN), "-2.14B");
    EXPECT_EQ(StringX::ToStringFormated(std::int64_t{5000000000}), "5B");
}

TEST(StringX, TwoDecimalPatternDropsLeadingAndTrailingZeros) {
    EXPECT_EQ(StringX::FormatTwoDecimals(0.5), ".5");
    EXPECT_EQ(StringX::FormatTwoDecimals(0.0), "");
    EXPECT_EQ(StringX::FormatTwoDecimals(3.10), "3.1");
    EXPECT_EQ(StringX::FormatTwoDecimals(-0.75), "-.75");
    EXPECT_EQ(StringX::FormatTwoDecimals(-0.001), "");
    // The carry runs through both decimals to 10.00, whose zeros are then dropped.
    EXPECT_EQ(StringX::FormatTwoDecimals(9.995), "10");
}

TEST(StringX, FormatReadsTheTextItIsGiven) {
    EXPECT_EQ(StringX::Format(""), "0");
    EXPECT_EQ(StringX::Format(".5"), "0,5");
    EXPECT_EQ(StringX::Format("12"), "12");
    EXPECT_EQ(StringX::Format("1000.75"), "1K");
    // The minus sign does not count as a digit: three digits stay as they are, although the text
    // has four characters.
    EXPECT_EQ(StringX::Format("-123"), "-123");
    EXPECT_EQ(StringX::Format("-123456"), "-123.45K");
    EXPECT_EQ(StringX::Format("-0.5"), "-0,5");
}

TEST(StringX, SuffixesRepeatQBeyondFive) {
    const char* expected[] = {"K", "M", "B", "T", "Q", "KQ", "MQ", "BQ", "TQ", "QQ", "KQQ"};
    // The five suffixes cycle, and each completed cycle appends one more Q. For n = 6 that is K
    // plus Q, and for n = 11 it is K plus QQ. Counting starts at 1, so 0 is refused.
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(StringX::GetSuffix(n), expected[n - 1]) << n;
    EXPECT_THROW(StringX::GetSuffix(0), std::out_of_range);
}

TEST(StringX, SeparateThousandsGroupsDigitsWithoutALeadingSeparator) {
    EXPECT_EQ(StringX::SeparateThousands(1234567, ","), "1,234,567");
    // Six digits fill two groups exactly, the case in which a separator could end up in front.
    EXPECT_EQ(StringX::SeparateThousands(123456, " "), "123 456");
    EXPECT_EQ(StringX::SeparateThousands(123456, "."), "123.456");
    EXPECT_EQ(StringX::SeparateThousands(12, ","), "12");
    EXPECT_EQ(StringX::SeparateThousands(0, ","), "0");
    EXPECT_EQ(StringX::SeparateThousands(-123456, ","), "-123,456");
    EXPECT_EQ(StringX::SeparateThousands(INT64_MIN, ","), "-9,223,372,036,854,775,808");
}

}  // namespace
