#pragma once
#include <string_view>

#include "engine/math/Color.h"

namespace TarvoTools::Core::Extensions {

/// Colour conveniences for menus and skins.
class ColorExtensions {
public:
    /// The opaque colour of the first six characters, read as three two-digit hexadecimal bytes for
    /// red, green and blue. Throws
    /// std::invalid_argument naming the text when it has fewer than six hexadecimal digits there.
    static engine::Color HexToColor(std::string_view text);
    /// b's red, green and blue with a's alpha.
    static constexpr engine::Color WithColor(engine::Color a, engine::Color b) { return {b.r, b.g, b.b, a.a}; }
    /// The colour with its alpha replaced.
    static constexpr engine::Color WithAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }
};

}  // namespace TarvoTools::Core::Extensions
