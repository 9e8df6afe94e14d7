#pragma once
#include <cstdint>
#include <string>

namespace BriskKit {

/// Short display texts for numbers: at most two decimals, thousands abbreviated with a suffix
/// (1234 gives "1.23K", 1999999 "1.99M", 999.999 "1K"); below 1000 a comma separates the decimals
/// (0.5 gives "0,5").
class Number {
public:
    Number() = delete;

    static std::string ToStringFormated(float value);
    static std::string ToStringFormated(double value);
    static std::string ToStringFormated(std::int32_t value);

    /// Decimal digits of `value` (1 for 0); a negative value counts the digits of its magnitude.
    static std::int32_t Length(std::int32_t value);

    /// The abbreviation of `thousands` groups of three digits: "K", "M", "B", "T", "Q", then the
    /// suffix of n - 5 followed by "Q" (6 gives "KQ", 11 "KQQ"); "" for 0 or less.
    static std::string GetSuffix(std::int32_t thousands);

    /// The invariant "#.##" text of a value: rounded half away from zero to two decimals, no
    /// leading zero before the point, no trailing zeros, "" for 0. `significantDigits` is the
    /// precision the value is read with first (7 for float, 15 for double).
    static std::string FormatTwoDecimals(double value, int significantDigits);

    /// The default text of a float: the shortest digits that read back as the same value ("2", "0.5").
    static std::string ShortestText(float value);

private:
    static std::string Format(const std::string& text);
};

}  // namespace BriskKit
