/*
 * Appends JSON pieces to a string the caller owns, without building a document first. Text is
 * checked as UTF-8 before anything is written: good text is escaped here byte by byte, other text
 * goes through the JSON library. The caller writes the braces and calls key, then value, in turn;
 * no state is kept besides the line itself.
 */
#include "engine/services/JsonLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine::services {
namespace {

/// Whether `text` is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrowed second byte shuts out longer spellings and surrogates: E0 80 80 would
            // spell U+0000 in three bytes, and ED A0 80 would be U+D800.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

void AppendJsonString(std::string& line, std::string_view text) {
    if (!IsUtf8(text)) {
        // Names come from game code and may hold any bytes: the library replaces what is not UTF-8.
        line += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    line += '"';
    for (const char c : text) {
        switch (c) {
            case '"': line += "\\\""; break;
            case '\\': line += "\\\\"; break;
            case '\b': line += "\\b"; break;
            case '\f': line += "\\f"; break;
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            case '\t': line += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    line += "\\u00";
                    line += hex[(c >> 4) & 0xF];
                    line += hex[c & 0xF];
                } else {
                    line += c;
                }
        }
    }
    line += '"';
}

void AppendJsonKey(std::string& line, std::string_view key) {
    // The last character tells a first key from a later one, also in a nested object. The key is
    // written unescaped, so it must hold no quotes, backslashes or control characters.
    if (!line.empty() && line.back() != '{') line += ',';
    line += '"';
    line += key;
    line += "\":";
}

void AppendJsonNumber(std::string& line, double value) {
    constexpr double largestExactInteger = 9007199254740992.0;  // 2^53
    char digits[64];
    char* end = digits;
    if (!std::isfinite(value)) {
        line += "null";
        return;
    }
    // The limit also keeps the cast within range: 40.0 gives 40, while 1e300, though whole, takes
    // the other branch.
    if (std::trunc(value) == value && std::fabs(value) <= largestExactInteger)
        end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr;
    else
        end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, end);
}

}  // namespace engine::services
