/*
 * Packs glyphs into one shared texture, left to right on shelves stacked by row. Find returns a
 * known glyph or has Font rasterise it, asks Place for room, and copies the coverage into the
 * alpha channel. When Place finds none, Restart swaps in an empty texture and moves the
 * generation. Pointers from Find last only until the next Restart or Clear.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {
namespace {

/// Empty pixels kept around each glyph so filtering never picks up a neighbour.
constexpr int kPadding = 1;

// Bit 63 is the bold flag, bits 32 to 46 the pixel size and the low 32 bits the codepoint, so the
// parts cannot overlap.
std::uint64_t KeyOf(FontStyle style, int pixelSize, char32_t codepoint) {
    return (static_cast<std::uint64_t>(style == FontStyle::Bold) << 63) |
           (static_cast<std::uint64_t>(pixelSize & 0x7fff) << 32) | static_cast<std::uint64_t>(codepoint);
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    // Never destroyed at exit: its texture's destructor reports to the texture registry, which may
    // already be gone then. `Clear` (from `UiDrawing::Shutdown`) frees it in an orderly way.
    static GlyphAtlas& atlas = *new GlyphAtlas;
    return atlas;
}

void GlyphAtlas::Clear() {
    texture_.reset();
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

void GlyphAtlas::Restart(int size) {
    glyphs_.clear();
    texture_ = std::make_unique<Texture2D>(size, size);
    // White everywhere, so filtering at glyph edges blends towards white rather than black.
    auto& pixels = texture_->pixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int size = texture_->width();
    if (width > size || height > size) return false;
    // At size 1024 with shelfX_ at 1000, a width of 30 would reach 1030, so a new shelf opens
    // below the tallest glyph of this one.
    if (shelfX_ + width > size) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + height > size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const AtlasGlyph* GlyphAtlas::Find(FontStyle style, int pixelSize, char32_t codepoint) {
    const std::uint64_t key = KeyOf(style, pixelSize, codepoint);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    // Select has to run first, because the other two calls work on the selected face.
    if (!Font::Select(style, pixelSize) || !Font::HasGlyph(codepoint) || !Font::Rasterise(codepoint, scratch_))
        return nullptr;
    if (!texture_) Restart(kInitialSize);
    AtlasGlyph glyph;
    glyph.width = scratch_.width;
    glyph.height = scratch_.height;
    glyph.left = scratch_.left;
    glyph.top = scratch_.top;
    glyph.advance = scratch_.advance;
    // Blank glyphs take no room in the texture but are still stored, so their advance is found
    // next time.
    if (glyph.width > 0) {
        const int paddedWidth = glyph.width + 2 * kPadding, paddedHeight = glyph.height + 2 * kPadding;
        int x = 0, y = 0;
        if (!Place(paddedWidth, paddedHeight, x, y)) {
            // 1024 doubles to 2048; from there the minimum keeps the size and only empties the
            // atlas. The current glyph is not in the map yet, so it survives the restart.
            Restart(std::min(texture_->width() * 2, kMaximumSize));
            if (!Place(paddedWidth, paddedHeight, x, y)) return nullptr;
        }
        x += kPadding;
        y += kPadding;
        auto& pixels = texture_->pixels();
        const auto stride = static_cast<std::size_t>(texture_->width());
        for (int row = 0; row < glyph.height; ++row)
            for (int column = 0; column < glyph.width; ++column)
                pixels[((static_cast<std::size_t>(y + row) * stride) + static_cast<std::size_t>(x + column)) * 4 + 3] =
                    scratch_.coverage[static_cast<std::size_t>(row * glyph.width + column)];
        texture_->MarkChanged();
        // Read after a possible restart, so the coordinates fit the new size. A glyph 10 wide at x
        // 1 in 1024 spans 1/1024 to 11/1024.
        const float size = static_cast<float>(texture_->width());
        glyph.u0 = static_cast<float>(x) / size;
        glyph.v0 = static_cast<float>(y) / size;
        glyph.u1 = static_cast<float>(x + glyph.width) / size;
        glyph.v1 = static_cast<float>(y + glyph.height) / size;
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
