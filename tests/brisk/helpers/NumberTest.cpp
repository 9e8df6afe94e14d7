/*
 * Pins down the exact text that Number makes of a value, so a changed digit, separator or suffix
 * fails a case. A table of doubles covers the main rules, and separate tests cover float and int
 * input, non-finite values, the suffix lookup and the digit count. Plain values use a decimal
 * comma, while abbreviated ones use a point.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "brisk/helpers/Number.h"

namespace {

using BriskKit::Number;

struct DoubleCase {
    double value;
    const char* text;
};

class NumberDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(NumberDoubleTest, Formats) { EXPECT_EQ(Number::ToStringFormated(GetParam().value), GetParam().text); }

// Below a thousand the value is rounded to two decimals, but abbreviated values are cut: 1999999
// gives 1.99M, not 2M. 999.999 has to round to 1000 before the suffix is chosen, which gives 1K.
// 1.005 is stored slightly below its decimal value, so rounding the binary value would give 1
// instead of 1,01.
INSTANTIATE_TEST_SUITE_P(Examples, NumberDoubleTest,
                         ::testing::Values(DoubleCase{0, "0"}, DoubleCase{0.5, "0,5"}, DoubleCase{12.5, "12,5"},
                                           DoubleCase{999, "999"}, DoubleCase{1234, "1.23K"},
                                           DoubleCase{12345, "12.34K"}, DoubleCase{1000000, "1M"},
                                           DoubleCase{1005, "1K"}, DoubleCase{1999999, "1.99M"},
                                           DoubleCase{999.999, "1K"}, DoubleCase{0.004, "0"},
                                           DoubleCase{0.005, "0,01"}, DoubleCase{1.005, "1,01"},
                                           DoubleCase{2.5, "2,5"}, DoubleCase{123.456, "123,46"},
                                           DoubleCase{1050, "1.05K"}, DoubleCase{1e9, "1B"}, DoubleCase{1e12, "1T"},
                                           DoubleCase{1e15, "1Q"}, DoubleCase{1e18, "1KQ"}, DoubleCase{1e33, "1KQQ"},
                                           DoubleCase{-12.5, "-12,5"}, DoubleCase{-1234, "-1.23K"}));

TEST(NumberTest, FloatIsReadAtSevenDigitsAndIntegersHaveNoDecimals) {
    EXPECT_EQ(Number::ToStringFormated(0.1f), "0,1");
    EXPECT_EQ(Number::ToStringFormated(1234.5f), "1.23K");
    EXPECT_EQ(Number::ToStringFormated(99.995f), "100");
    EXPECT_EQ(Number::ToStringFormated(0), "0");
    EXPECT_EQ(Number::ToStringFormated(999), "999");
    EXPECT_EQ(Number::ToStringFormated(1999999), "1.99M");
    EXPECT_EQ(Number::ToStringFormated(INT_MAX), "2.14B");
}

TEST(NumberTest, NonFiniteValuesAreNamedNotAbbreviated) {
    EXPECT_EQ(Number::ToStringFormated(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(Number::ToStringFormated(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(Number::ToStringFormated(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(NumberTest, SuffixesRepeatQAboveFive) {
    // The index counts groups of thousands. Above five, five is taken off and a Q is added, so 7
    // gives M and then Q.
    const char* expected[] = {"", "K", "M", "B", "T", "Q", "KQ", "MQ", "BQ", "TQ", "QQ", "KQQ"};
    for (int n = 0; n < 12; ++n) EXPECT_EQ(Number::GetSuffix(n), expected[n]) << n;
}

TEST(NumberTest, LengthCountsDecimalDigits) {
    EXPECT_EQ(Number::Length(0), 1);
    EXPECT_EQ(Number::Length(9), 1);
    EXPECT_EQ(Number::Length(10), 2);
    EXPECT_EQ(Number::Length(99999), 5);
    EXPECT_EQ(Number::Length(INT_MAX), 10);
    EXPECT_EQ(Number::Length(-450), 3);
    // INT_MIN has no positive int counterpart, so negating it as an int would overflow.
    EXPECT_EQ(Number::Length(INT_MIN), 10);
}

}  // namespace
