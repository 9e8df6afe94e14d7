/*
 * Converts baked bytes to padded base64 text and back, three bytes to four characters. Decoding is
 * strict: a wrong length, a foreign character or misplaced padding yields nothing.
 * IsCanonicalBase64 expects text that DecodeBase64 has already accepted.
 */
#include "engine/navmesh/internal/Base64.h"

#include <array>

namespace engine::navmesh {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Each byte's sextet, -1 for bytes outside the alphabet: a stored tile is tens of kilobytes of text.
constexpr std::array<std::int8_t, 256> kSextets = [] {
    std::array<std::int8_t, 256> sextets{};
    // Zero is the sextet of 'A', so bytes outside the alphabet need a different mark.
    sextets.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) sextets[static_cast<unsigned char>(kAlphabet[i])] = std::int8_t(i);
    return sextets;
}();

int SextetOf(char c) { return kSextets[static_cast<unsigned char>(c)]; }

}  // namespace

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes of the last group stay zero and their characters become '='. The bytes 77,
        // 97 give sextets 19, 22, 4 and the text "TWE=".
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (left > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
        if (left > 2) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts in the last group only. An earlier '=' has no sextet and fails the lookup
        // below.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (padding == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" is not padding
        // Padded places keep sextet 0, so the group can be assembled the same way for each
        // padding.
        std::array<int, 4> sextets{};
        for (int k = 0; k < 4 - padding; ++k)
            if ((sextets[k] = SextetOf(text[i + k])) < 0) return std::nullopt;
        const std::uint32_t group = std::uint32_t(sextets[0]) << 18 | std::uint32_t(sextets[1]) << 12 |
                                    std::uint32_t(sextets[2]) << 6 | std::uint32_t(sextets[3]);
        bytes.push_back(std::uint8_t(group >> 16));
        if (padding < 2) bytes.push_back(std::uint8_t(group >> 8));
        if (padding < 1) bytes.push_back(std::uint8_t(group));
    }
    return bytes;
}

// With two pads the last character carries 2 data bits and 4 spare ones (mask 15), with one pad 4
// and 2 (mask 3). "TWF=" decodes to the same bytes as "TWE=", but 5 & 3 is 1, so it is not
// canonical.
bool IsCanonicalBase64(std::string_view text) {
    if (text.size() < 4 || text.back() != '=') return true;
    const bool twoPads = text[text.size() - 2] == '=';
    const int last = SextetOf(text[text.size() - (twoPads ? 3 : 2)]);
    return (last & (twoPads ? 15 : 3)) == 0;
}

}  // namespace engine::navmesh
