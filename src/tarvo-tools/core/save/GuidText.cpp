/*
 * Fills 16 bytes from four 32-bit random draws, stamps the version and variant bits and prints the
 * bytes as hexadecimal.
 */
#include "tarvo-tools/core/save/GuidText.h"

#include <cstdint>

#include "engine/core/Random.h"

namespace TarvoTools::Core::Save {

std::string NewGuidText() {
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t bits = engine::Random::NextUInt();
        for (int b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    // Keeps the low four bits, so 0xAB becomes 0x4B and the third group starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes go before bytes 4, 6, 8 and 10.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace TarvoTools::Core::Save
