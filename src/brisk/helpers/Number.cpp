/*
 * Turns numbers into short display text in two stages. `FormatTwoDecimals` rounds to at most two
 * decimals and writes plain digits with a point; `Format` then shortens four or more integer
 * digits with a suffix, or puts a comma in place of the point. So 1234.5 becomes "1234.5" and then
 * "1.23K", while 12.5 becomes "12,5". Zero travels between the stages as empty text.
 */
#include "brisk/helpers/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace BriskKit {

namespace {

// Significant digits kept before rounding. Seven hide the binary noise of a float: 0.1f widened to
// double is about 0.10000000149, but is read as 0.1000000.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

/// Adds one unit at the last place of a string of decimal digits; true when it carried out of the
/// first digit (the caller then prepends a "1").
bool IncrementDigits(std::string& digits) {
    // Works from the last digit to the left: "199" becomes "200" and returns false, "99" becomes
    // "00" and returns true.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

}  // namespace

std::string Number::ToStringFormated(float value) { return Format(FormatTwoDecimals(value, kFloatDigits)); }

std::string Number::ToStringFormated(double value) { return Format(FormatTwoDecimals(value, kDoubleDigits)); }

std::string Number::ToStringFormated(std::int32_t value) {
    // An integer has no decimals; 0 gives the empty "#.##" text, like the other overloads.
    return Format(value == 0 ? std::string() : std::to_string(value));
}

std::string Number::FormatTwoDecimals(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // First the value at the precision it is read with: "d.ddddde±x".
    char scientific[64];
    // The sign is left out here and added back at the end, so the rounding below deals with digits
    // alone.
    std::snprintf(scientific, sizeof scientific, "%.*e", significantDigits - 1, std::fabs(value));
    std::string mantissa;
    const char* cursor = scientific;
    for (; *cursor != 'e'; ++cursor)
        if (*cursor != '.') mantissa.push_back(*cursor);
    const int exponent = std::atoi(cursor + 1);

    // Split at the decimal point, then round half away from zero on the third decimal.
    const int pointAt = exponent + 1;  // digits of `mantissa` before the decimal point
    const int digitCount = static_cast<int>(mantissa.size());
    std::string integerDigits;
    std::string fraction;
    // Below 0.1 the zeros after the point have to be restored: 0.0256 has the digits 2560000 and
    // `pointAt` -1, giving the fraction "02560000".
    if (pointAt <= 0) {
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + mantissa;
    } else if (pointAt >= digitCount) {
        // The number has more integer digits than were kept, so zeros fill the rest: 12345678 as a
        // float becomes "12345680".
        integerDigits = mantissa + std::string(static_cast<std::size_t>(pointAt - digitCount), '0');
    } else {
        integerDigits = mantissa.substr(0, static_cast<std::size_t>(pointAt));
        fraction = mantissa.substr(static_cast<std::size_t>(pointAt));
    }
    // Guarantees the two decimals and the rounding digit read next, even when the fraction is
    // empty.
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
    std::string decimals = fraction.substr(0, 2);
    const char roundingDigit = fraction[2];
    if (roundingDigit >= '5') {
        // Integer digits and decimals are joined so that a carry can cross the point: 9.999 gives
        // "999", then "000" with a carry, then "1000", which splits into "10" and "00".
        std::string all = integerDigits + decimals;
        if (IncrementDigits(all)) all.insert(all.begin(), '1');
        integerDigits = all.substr(0, all.size() - 2);
        decimals = all.substr(all.size() - 2);
    }
    const std::size_t firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits = firstNonZero == std::string::npos ? std::string() : integerDigits.substr(firstNonZero);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    // Returning before the sign is added keeps a value such as -0.004 from showing as a lone
    // minus.
    if (integerDigits.empty() && decimals.empty()) return {};

    std::string text = value < 0 ? "-" : "";
    text += integerDigits;
    if (!decimals.empty()) text += "." + decimals;
    return text;
}

std::string Number::Format(const std::string& text) {
    if (text == "NaN" || text.ends_with("Infinity")) return text;
    const std::size_t point = text.find('.');
    const std::string integerPart = text.substr(0, point);
    const int lastIndex = static_cast<int>(integerPart.size()) - 1;
    if (lastIndex > 2) {
        // One to three digits stay in front, and the next two are cut, not rounded: 123456 gives
        // "123.45K", and 1000 gives "1K" because "00" is dropped.
        const std::size_t leading = static_cast<std::size_t>(lastIndex % 3 + 1);
        std::string result = text.substr(0, leading);
        const std::string nextTwo = text.substr(leading, 2);
        if (nextTwo != "00") result += "." + nextTwo;
        return result + GetSuffix(lastIndex / 3);
    }
    std::string result = integerPart.empty() ? "0" : integerPart;
    if (point != std::string::npos) result += "," + text.substr(point + 1);
    return result;
}

std::string Number::GetSuffix(std::int32_t thousands) {
    static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T", "Q"};
    std::string trailingQ;
    // Each step of five beyond the table adds one "Q" at the end: 6 gives "KQ" and 11 gives "KQQ".
    while (thousands > 5) {
        thousands -= 5;
        trailingQ += 'Q';
    }
    return (thousands > 0 ? kSuffixes[thousands] : "") + trailingQ;
}

std::int32_t Number::Length(std::int32_t value) {
    // Widened first because the smallest 32-bit integer has no positive counterpart in 32 bits.
    // The sign is not counted, and 0 has length 1.
    std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
    std::int32_t digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

std::string Number::ShortestText(float value) {
    char buffer[32];
    // Writes the fewest digits that read back as the same float. No terminating zero is written,
    // so the end pointer sets the length.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace BriskKit
