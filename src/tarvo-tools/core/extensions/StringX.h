#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace TarvoTools::Core::Extensions {

/// Number texts for the player: short abbreviated amounts ("1.23K", "0,5") and grouped digits.
class StringX {
public:
    /// The value written with the pattern "#.##" in the invariant culture (at most two decimals
    /// rounded half away from zero, no leading zero, "" for zero), then abbreviated by `Format`.
    static std::string ToStringFormated(float value);
    static std::string ToStringFormated(double value);
    static std::string ToStringFormated(int value);
    static std::string ToStringFormated(std::int64_t value);

    /// The "#.##" text alone (".5" for 0.5, "" for 0), before abbreviation.
    static std::string FormatTwoDecimals(double value, int significantDigits = 15);

    /// Abbreviates the text of a number ("." as decimal point): four or more integer characters give
    /// the leading one to three digits, two more after a "." unless they are "00", and the suffix
    /// (1234 → 1.23K); shorter numbers keep their integer part with "," before any decimals (0,5).
    /// A minus sign stays in front and is not counted as a digit (−123456 → −123.45K).
    static std::string Format(std::string_view number);

    /// "K", "M", "B", "T", "Q" for 1 to 5 thousands; beyond that `GetSuffix(n − 5)` then "Q" (6 → KQ).
    /// Throws std::out_of_range for a count below 1.
    static std::string GetSuffix(int numberOfThousands);

    /// The decimal digits in groups of three joined by `separator` (1234567 → 1,234,567). A minus sign
    /// stays in front of the first group and no separator leads the text.
    static std::string SeparateThousands(std::int64_t value, std::string_view separator);
};

}  // namespace TarvoTools::Core::Extensions
