#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

/// The next code point of UTF-8 `text` from `at` (moved past it); malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return 0xFFFD;
    char32_t value = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return value;
}

bool IsLeft(TextAnchor a) { return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft; }
bool IsRight(TextAnchor a) { return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight; }
bool IsUpper(TextAnchor a) { return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight; }
bool IsLower(TextAnchor a) { return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight; }

}  // namespace

bool TextLayout::Update(std::string_view text, FontStyle style, int pixelSize, Vector2 boxPixels, TextAnchor alignment) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (laidOut_ && text == text_ && style == style_ && pixelSize == pixelSize_ && boxPixels == box_ &&
        alignment == alignment_ && generation_ == atlas.generation())
        return false;
    if (text != text_) text_.assign(text);
    style_ = style;
    pixelSize_ = pixelSize;
    box_ = boxPixels;
    alignment_ = alignment;
    // Adding glyphs can restart the atlas, which moves the ones placed before: then lay out again
    // (the second pass finds room, the atlas having just been emptied).
    for (int attempt = 0; attempt < 2; ++attempt) {
        generation_ = atlas.generation();
        fittedSize_ = pixelSize;
        for (int step = 1; !Lay(fittedSize_) && step <= 5; ++step)
            fittedSize_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * (1.0f - 0.1f * static_cast<float>(step)))));
        if (generation_ == atlas.generation()) break;
    }
    laidOut_ = true;
    return true;
}

bool TextLayout::Lay(int pixelSize) {
    quads_.clear();
    lines_.clear();
    if (text_.empty() || !Font::Select(style_, pixelSize)) return true;
    const FontMetrics metrics = Font::Metrics();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const float boxWidth = box_.x;

    float pen = 0.0f;
    float inkEnd = 0.0f;  // pen after the last glyph that is not a space
    std::size_t lineStart = 0;
    // The last space of the current line: quads after it, the pen after it, the width before it.
    bool canBreak = false;
    std::size_t breakQuad = 0;
    float breakPen = 0.0f, breakWidth = 0.0f;
    char32_t previous = 0;

    const auto closeLine = [&](std::size_t end, float width) { lines_.push_back({lineStart, end, width}); };

    for (std::size_t at = 0; at < text_.size();) {
        const char32_t codepoint = NextCodepoint(text_, at);
        if (codepoint == '\r') continue;
        if (codepoint == '\n') {
            closeLine(quads_.size(), inkEnd);
            lineStart = quads_.size();
            pen = inkEnd = 0.0f;
            canBreak = false;
            previous = 0;
            continue;
        }
        const AtlasGlyph* glyph = atlas.Find(style_, pixelSize, codepoint);
        if (!glyph) glyph = atlas.Find(style_, pixelSize, U'?');
        if (!glyph) continue;
        if (previous) pen += static_cast<float>(Font::Kerning(previous, codepoint));
        previous = codepoint;
        if (codepoint == ' ') {
            canBreak = true;
            breakWidth = inkEnd;
            pen += static_cast<float>(glyph->advance);
            breakPen = pen;
            breakQuad = quads_.size();
            continue;
        }
        if (canBreak && boxWidth > 0.0f && pen + static_cast<float>(glyph->left + glyph->width) > boxWidth) {
            // Wrap at the last space: what follows it starts the next line.
            closeLine(breakQuad, breakWidth);
            for (std::size_t i = breakQuad; i < quads_.size(); ++i) {
                quads_[i].x0 -= breakPen;
                quads_[i].x1 -= breakPen;
            }
            pen -= breakPen;
            inkEnd -= breakPen;
            lineStart = breakQuad;
            canBreak = false;
        }
        if (glyph->width > 0) {
            GlyphQuad quad;
            quad.x0 = pen + static_cast<float>(glyph->left);
            quad.x1 = quad.x0 + static_cast<float>(glyph->width);
            quad.y1 = static_cast<float>(glyph->top);  // relative to the baseline for now
            quad.y0 = quad.y1 - static_cast<float>(glyph->height);
            quad.u0 = glyph->u0, quad.v0 = glyph->v0, quad.u1 = glyph->u1, quad.v1 = glyph->v1;
            quads_.push_back(quad);
        }
        pen += static_cast<float>(glyph->advance);
        inkEnd = pen;
    }
    closeLine(quads_.size(), inkEnd);

    // Place the block of lines in the box on whole pixels.
    const float lineSkip = static_cast<float>(metrics.lineSkip);
    const float blockHeight = static_cast<float>(lines_.size() - 1) * lineSkip + static_cast<float>(metrics.ascent - metrics.descent);
    // A box without height or width (a text left to size itself) never asks for a smaller face.
    bool fits = box_.y <= 0.0f || blockHeight <= box_.y + 0.5f;
    for (const LineSpan& line : lines_) fits = fits && (boxWidth <= 0.0f || line.width <= boxWidth + 0.5f);
    const float top = IsUpper(alignment_) ? box_.y : IsLower(alignment_) ? blockHeight : (box_.y + blockHeight) * 0.5f;
    float baseline = std::round(top - static_cast<float>(metrics.ascent));
    for (const LineSpan& line : lines_) {
        const float x = IsLeft(alignment_) ? 0.0f : IsRight(alignment_) ? std::round(boxWidth - line.width)
                                                                         : std::round((boxWidth - line.width) * 0.5f);
        for (std::size_t i = line.firstQuad; i < line.endQuad; ++i) {
            GlyphQuad& quad = quads_[i];
            quad.x0 += x, quad.x1 += x;
            quad.y0 += baseline, quad.y1 += baseline;
        }
        baseline -= lineSkip;
    }
    return fits;
}

}  // namespace engine
