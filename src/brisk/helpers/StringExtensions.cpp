/*
 * Cleans text into names and converts UTF-16 text to and from hexadecimal. Both name functions
 * share PascalCase and differ in the characters they keep and in how they treat leading digits and
 * empty input. The two hex functions agree on four digits per character, highest digit first.
 */
#include "brisk/helpers/StringExtensions.h"

#include "engine/math/HexDigit.h"

#include <stdexcept>
#include <string>

namespace BriskKit::StringExtensions {

namespace {

// Explicit ranges keep the result independent of the locale and reject the bytes of non-ASCII
// characters.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// Keeps the characters `keep` accepts, upper-casing the first kept one and every kept one that
/// follows a dropped one.
template <class Keep>
std::string PascalCase(std::string_view value, Keep keep) {
    std::string result;
    // Starts true so that the first kept character is upper-cased as well.
    bool upperNext = true;
    for (const char c : value) {
        if (!keep(c)) {
            upperNext = true;
            continue;
        }
        result.push_back(upperNext ? ToUpperAscii(c) : c);
        upperNext = false;
    }
    return result;
}

}  // namespace

std::string ClassNameClean(std::string_view value) {
    std::size_t leadingDigits = 0;
    while (leadingDigits < value.size() && value[leadingDigits] >= '0' && value[leadingDigits] <= '9') ++leadingDigits;
    const auto isKept = [](char c) { return c != ' ' && c != '-' && c != '_'; };
    // The letter after a leading digit does not follow a separator, so it keeps its case.
    std::string result = PascalCase(value.substr(leadingDigits), isKept);
    // Restores the case PascalCase changed: "2player" becomes "player2", while "2 player" has a
    // separator after the digit and becomes "Player2". For input of digits only, `result` is empty
    // and the index past the end is not read.
    if (leadingDigits > 0 && !result.empty() && isKept(value[leadingDigits])) result[0] = value[leadingDigits];
    return result + std::string(value.substr(0, leadingDigits));
}

std::string FileNameClean(std::string_view value) {
    if (value.empty()) return "unnamed";
    return PascalCase(value, IsAsciiLetterOrDigit);
}

std::string ConvertAsciiToHex(std::u16string_view ascii) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(ascii.size() * 4);
    // Shifts of 12, 8, 4 and 0 take the digits from the top: 0x0061 gives "0061".
    for (const char16_t c : ascii)
        for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kDigits[(c >> shift) & 0xF]);
    return hex;
}

std::u16string ConvertHexToAscii(std::string_view hex) {
    // Checked before the loop so that the inner loop can read four digits without a bounds test.
    // For 6 digits the reported position is 4, where the incomplete group begins.
    if (hex.size() % 4 != 0)
        throw std::invalid_argument("ConvertHexToAscii: incomplete group of hexadecimal digits at position " +
                                    std::to_string(hex.size() - hex.size() % 4));
    std::u16string ascii;
    ascii.reserve(hex.size() / 4);
    for (std::size_t group = 0; group < hex.size(); group += 4) {
        unsigned code = 0;
        for (std::size_t i = group; i < group + 4; ++i) {
            const int digit = engine::HexDigitValue(hex[i]);
            if (digit < 0)
                throw std::invalid_argument("ConvertHexToAscii: '" + std::string(1, hex[i]) +
                                            "' is not a hexadecimal digit, at position " + std::to_string(i));
            // "0061" builds up as 0, 0, 6, then 6 * 16 + 1 = 97; four digits reach at most 0xFFFF,
            // which fits a char16_t.
            code = code * 16 + static_cast<unsigned>(digit);
        }
        ascii.push_back(static_cast<char16_t>(code));
    }
    return ascii;
}

}  // namespace BriskKit::StringExtensions
