/*
 * Reads colour text two hexadecimal digits at a time and stops with an exception at the first pair
 * it cannot read.
 */
#include "tarvo-tools/core/extensions/ColorExtensions.h"

#include "engine/math/HexDigit.h"

#include <stdexcept>
#include <string>

namespace TarvoTools::Core::Extensions {

engine::Color ColorExtensions::HexToColor(std::string_view text) {
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 2;
        // Testing at + 1 covers both characters of the pair, so short text takes the -1 path
        // instead of reading past the end.
        const int high = at + 1 < text.size() ? engine::HexDigitValue(text[at]) : -1;
        const int low = at + 1 < text.size() ? engine::HexDigitValue(text[at + 1]) : -1;
        if (high < 0 || low < 0)
            throw std::invalid_argument("ColorExtensions::HexToColor: \"" + std::string(text) +
                                        "\" does not start with six hexadecimal digits");
        // "80" gives 8 * 16 + 0 = 128, so the channel is about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], 1.0f};
}

}  // namespace TarvoTools::Core::Extensions
