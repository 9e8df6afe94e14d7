#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// The two faces the UI draws its texts with.
enum class FontStyle { Regular, Bold };

/// Vertical measures of a face at one pixel size, in whole pixels.
struct FontMetrics {
    int ascent = 0;    ///< baseline to the top of the tallest glyphs
    int descent = 0;   ///< baseline to the bottom of the lowest glyphs (negative: below)
    int lineSkip = 0;  ///< baseline to baseline
};

/// A glyph rasterised for the atlas: `width` x `height` coverage bytes (rows top to bottom), placed
/// `left` pixels right of the pen and with its top row `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

/// The UI's typefaces (DejaVu Sans and DejaVu Sans Bold from the system font folder), hiding the
/// glyph library. Opened on first use; when a face is missing, one error names the file and every
/// call answers "nothing" so texts are skipped rather than crash the game.
class Font {
public:
    /// Whether `style` could be opened.
    static bool Available(FontStyle style);
    /// Sets the pixel size the calls below work at; false when the face is unavailable.
    static bool Select(FontStyle style, int pixelSize);
    /// Measures of the selected face.
    static FontMetrics Metrics();
    /// Whether the selected face has a glyph for `codepoint`.
    static bool HasGlyph(char32_t codepoint);
    /// Pixels to add between `previous` and `next` at the selected size (0 without kerning data).
    static int Kerning(char32_t previous, char32_t next);
    /// Rasterises `codepoint` at the selected size into `out` (its buffer is reused); false when the
    /// face cannot draw it.
    static bool Rasterise(char32_t codepoint, GlyphBitmap& out);
    /// Closes the faces and the glyph library (at shutdown; a later call opens them again).
    static void Shutdown();
};

}  // namespace engine
