/*
 * Parses hex colour text and converts colours between sRGB and linear space one channel at a time.
 */
#include "engine/math/Color.h"

#include "engine/math/HexDigit.h"

#include <array>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    // Alpha starts at 1 so that the six-digit form, which fills only three channels, comes out
    // opaque.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigitValue(text[1 + 2 * i]);
        const int low = HexDigitValue(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "#FF8000", i = 1 reads '8' and '0', giving 128 and a green of about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

}  // namespace engine
