/*
 * Turns numbers into short text for display. Floating values are rounded to their significant
 * digits, then to two decimals, and the resulting text is abbreviated; integers skip the rounding
 * and join at the abbreviation step. That step cuts characters and does no arithmetic on the
 * value. Grouping by thousands is a separate path.
 */
#include "tarvo-tools/core/extensions/StringX.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace TarvoTools::Core::Extensions {

namespace {

/// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
    // The carry runs leftwards through the nines: 1299 becomes 1300.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when all digits were 9, so 999 becomes 1000 and the text grows by one character.
    digits.insert(digits.begin(), '1');
}

/// "#.##" of an already rounded-to-precision positive value: digits `mantissa` (no point) times
/// 10^(exponent − digits + 1).
std::string TwoDecimalsOfDigits(const std::string& mantissa, int exponent) {
    // Place the decimal point: integer digits, then the fraction.
    std::string integer;
    std::string fraction;
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        // Mantissa 1234 with exponent -2 has integerDigits -1, so one zero goes in front: fraction
        // 01234, meaning 0.01234.
        fraction = std::string(static_cast<std::size_t>(-integerDigits), '0') + mantissa;
    } else if (static_cast<std::size_t>(integerDigits) >= mantissa.size()) {
        integer = mantissa + std::string(static_cast<std::size_t>(integerDigits) - mantissa.size(), '0');
    } else {
        integer = mantissa.substr(0, static_cast<std::size_t>(integerDigits));
        fraction = mantissa.substr(static_cast<std::size_t>(integerDigits));
    }
    // Two decimals, the rest rounded half away from zero.
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    // Pads or cuts to exactly two digits; roundUp has to be read first because this drops the
    // third.
    fraction.resize(2, '0');
    // Joining both parts lets a carry cross the point: 9.996 gives 999, then 1000, which splits
    // into 10 and 00.
    std::string all = integer + fraction;
    if (roundUp) IncrementDigits(all);
    integer = all.substr(0, all.size() - 2);
    fraction = all.substr(all.size() - 2);

    const std::size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? integer : integer + "." + fraction;
}

}  // namespace

std::string StringX::FormatTwoDecimals(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "";
    // Round to the type's significant digits first, as the invariant formatter does.
    char buffer[64];
    // 1234.5 with 7 digits prints as 1.234500e+03, giving mantissa 1234500 and exponent 3 below.
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, std::fabs(value));
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    const int exponent = std::atoi(text.c_str() + e + 1);
    const std::string magnitude = TwoDecimalsOfDigits(mantissa, exponent);
    // A value that rounds away, such as -0.001, returns here so that no lone minus sign is left.
    if (magnitude.empty()) return "";
    return value < 0 ? "-" + magnitude : magnitude;
}

// Seven digits hide the error of a widened float: 1.005f is slightly below 1.005, yet becomes
// 1.005000 and then 1.01.
std::string StringX::ToStringFormated(float value) { return Format(FormatTwoDecimals(value, 7)); }
std::string StringX::ToStringFormated(double value) { return Format(FormatTwoDecimals(value, 15)); }
std::string StringX::ToStringFormated(int value) { return ToStringFormated(static_cast<std::int64_t>(value)); }
// The empty text for zero comes back from Format as "0".
std::string StringX::ToStringFormated(std::int64_t value) { return Format(value == 0 ? std::string() : std::to_string(value)); }

std::string StringX::Format(std::string_view number) {
    // The sign stays in front; the rules count only the digits.
    const bool negative = !number.empty() && number.front() == '-';
    const std::string sign = negative ? "-" : "";
    if (negative) number.remove_prefix(1);
    const std::size_t point = number.find('.');
    const std::string_view integer = number.substr(0, point);
    const int a = static_cast<int>(integer.size()) - 1;
    if (a > 2) {
        // 1234567 has a = 6, so k = 2 thousands and a leading group of s = 1 digit: 1.23M.
        const int k = a / 3;
        const auto s = static_cast<std::size_t>(a % 3 + 1);
        std::string result = sign + std::string(integer.substr(0, s));
        // Three or more digits follow the leading group here, so two can be taken. They are cut,
        // not rounded: 1999 gives 1.99K.
        const std::string_view next = integer.substr(s, 2);
        if (next != "00") {
            result += '.';
            result += next;
        }
        return result + GetSuffix(k);
    }
    std::string result = sign + (integer.empty() ? std::string("0") : std::string(integer));
    if (point != std::string_view::npos && point + 1 < number.size()) {
        result += ',';
        result += number.substr(point + 1);
    }
    return result;
}

std::string StringX::GetSuffix(int numberOfThousands) {
    if (numberOfThousands < 1)
        throw std::out_of_range("StringX::GetSuffix: numberOfThousands must be at least 1, got " +
                                std::to_string(numberOfThousands));
    static constexpr const char* suffixes[] = {"K", "M", "B", "T", "Q"};
    // For 11, steps is 2 and the index is 0, giving KQQ.
    const int steps = (numberOfThousands - 1) / 5;
    return suffixes[(numberOfThousands - 1) % 5] + std::string(static_cast<std::size_t>(steps), 'Q');
}

std::string StringX::SeparateThousands(std::int64_t value, std::string_view separator) {
    // Negating as unsigned also works for the smallest 64-bit value, whose magnitude does not fit
    // a signed one.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    // The first group takes the leftover digits; when r is 0, result starts empty and the loop
    // skips the first separator.
    const std::size_t r = digits.size() % 3;
    std::string result = digits.substr(0, r);
    for (std::size_t at = r; at < digits.size(); at += 3) {
        if (!result.empty()) result += separator;
        result += digits.substr(at, 3);
    }
    return value < 0 ? "-" + result : result;
}

}  // namespace TarvoTools::Core::Extensions
