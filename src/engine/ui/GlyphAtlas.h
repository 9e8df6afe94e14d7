#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace engine {

/// Where a glyph sits in the atlas and how it is placed against the pen, in pixels of its size.
struct AtlasGlyph {
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  ///< atlas texture coordinates (v0: top row)
    int width = 0;    ///< 0 for blank glyphs, which only advance
    int height = 0;
    int left = 0;     ///< from the pen to the bitmap's left column
    int top = 0;      ///< from the baseline up to the bitmap's top row
    int advance = 0;
};

/// The texture every text draws from: glyphs of any face and pixel size, rasterised once on first
/// use, white with the glyph's coverage as alpha. It starts at 1024 pixels square, grows once to
/// 2048, and when even that is full it starts over empty; either way `generation` moves, which
/// tells texts that their glyph positions are stale.
class GlyphAtlas {
public:
    static GlyphAtlas& Shared();

    /// The glyph of `codepoint` in `style` at `pixelSize`, rasterised now if new; nullptr when the
    /// face is unavailable or lacks the glyph. May move `generation`.
    const AtlasGlyph* Find(FontStyle style, int pixelSize, char32_t codepoint);

    /// The atlas texture (nullptr until a glyph was added).
    const Texture2D* texture() const { return texture_.get(); }
    /// Moves whenever glyphs already handed out have moved (growth or restart).
    std::uint32_t generation() const { return generation_; }
    /// Number of glyphs held.
    std::size_t size() const { return glyphs_.size(); }
    /// Forgets every glyph and the texture (shutdown, tests).
    void Clear();

    static constexpr int kInitialSize = 1024;
    static constexpr int kMaximumSize = 2048;

private:
    bool Place(int width, int height, int& x, int& y);
    void Restart(int size);

    std::unique_ptr<Texture2D> texture_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    GlyphBitmap scratch_;
    std::uint32_t generation_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
