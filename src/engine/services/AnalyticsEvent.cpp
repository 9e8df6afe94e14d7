#include "engine/services/AnalyticsEvent.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

/// `"text"` with JSON's escapes, as the JSON library writes a string (UTF-8 kept as it is).
void AppendString(std::string& line, std::string_view text) {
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

/// `,"key":` (without the comma for the first key).
void AppendKey(std::string& line, std::string_view key) {
    if (line.size() > 1) line += ',';
    line += '"';
    line += key;
    line += "\":";
}

/// Whole numbers are written without a fraction ("value":40), as the service shows them; other
/// numbers as the JSON library writes them (shortest text that reads back the same), and infinity
/// or NaN, which JSON has not, as null rather than a broken line.
void AppendValue(std::string& line, double value) {
    constexpr double largestExactInteger = 9007199254740992.0;  // 2^53
    char digits[64];
    char* end = digits;
    if (!std::isfinite(value)) {
        line += "null";
        return;
    }
    if (std::trunc(value) == value && std::fabs(value) <= largestExactInteger)
        end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr;
    else
        end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, end);
}

}  // namespace

void AnalyticsEvent::WriteJsonLine(std::string& line) const {
    line.clear();
    line += '{';
    AppendKey(line, "category");
    AppendString(line, category);
    if (category == "ads") {
        AppendKey(line, "action");
        AppendString(line, action);
        AppendKey(line, "ad_type");
        AppendString(line, adType);
        AppendKey(line, "ad_sdk_name");
        AppendString(line, adSdkName);
        AppendKey(line, "ad_placement");
        AppendString(line, adPlacement);
    } else {
        AppendKey(line, "event_id");
        AppendString(line, eventId);
        if (value) {
            AppendKey(line, "value");
            AppendValue(line, *value);
        }
    }
    line += '}';
}

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Start";
}

const char* ToString(AdAction) { return "show"; }

const char* ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Banner: return "banner";
    }
    return "interstitial";
}

std::string AnalyticsEvent::ToJsonLine() const {
    std::string line;
    WriteJsonLine(line);
    return line;
}

}  // namespace engine::services
