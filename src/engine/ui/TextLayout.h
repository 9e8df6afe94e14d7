#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

/// One glyph of a laid-out text: its rectangle in pixels of the raster size, y up, relative to the
/// lower-left corner of the text's box, and its place in the glyph atlas (v0: top row).
struct GlyphQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

/// A text laid out in a box: kerned glyphs on whole-pixel baselines, lines broken at '\n' and
/// wrapped at spaces to the box width, aligned by a `TextAnchor`. A text that still does not fit
/// (a word wider than the box, or more lines than its height holds) is set smaller, in steps of a
/// tenth down to half its size, so a title written for a narrower face stays in its box. It keeps
/// its result and lays out again only when the string, face, size, box, alignment or the atlas's
/// generation changed.
class TextLayout {
public:
    /// Brings the layout up to date; true when it had to lay out again.
    bool Update(std::string_view text, FontStyle style, int pixelSize, Vector2 boxPixels, TextAnchor alignment);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    /// The glyph size the text was set at: the one asked for, or smaller to fit its box.
    int fittedPixelSize() const { return fittedSize_; }

private:
    struct LineSpan {
        std::size_t firstQuad = 0;
        std::size_t endQuad = 0;
        float width = 0.0f;
    };
    /// Lays the text out at `pixelSize`; false when it overflows the box.
    bool Lay(int pixelSize);

    std::string text_;
    FontStyle style_ = FontStyle::Regular;
    int pixelSize_ = 0;
    int fittedSize_ = 0;
    Vector2 box_{-1.0f, -1.0f};
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::uint32_t generation_ = 0;
    bool laidOut_ = false;
    std::vector<GlyphQuad> quads_;
    std::vector<LineSpan> lines_;
};

}  // namespace engine
