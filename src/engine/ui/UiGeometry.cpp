/*
 * Converts shapes given in an element's local units into screen-pixel vertices and appends them to
 * the draw list. `SetSpace` comes first, since the other methods read the mapping and scales it
 * stores, except `ScreenQuad`, which takes pixels directly. Sprites and dots end up as quads
 * through `Quad`, while rounded rectangles and polylines push their own vertices, collect indices
 * in the shared scratch buffer and submit both with one `AddTriangles` call. Smooth edges come
 * from strips of vertices whose alpha falls to zero across the outline.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {
namespace {

/// Half the width of the anti-aliasing feather, in screen pixels.
constexpr float kFeather = 0.5f;

// Keeps the colour channels, so across a feather only the alpha changes and the edge does not
// drift towards black.
Color Transparent(Color c) { return {c.r, c.g, c.b, 0.0f}; }

}  // namespace

ScreenProjection ScreenProjection::Of(const Camera& camera) {
    // World points go through the camera's view first and its projection second, so the factors
    // must stay in this order.
    return {camera.projectionMatrix() * camera.worldToCameraMatrix(), static_cast<float>(camera.pixelWidth()),
            static_cast<float>(camera.pixelHeight())};
}

// The mapping must be in place before the scales are measured, because they are taken by sending
// the local origin and unit points through `ToScreen`. Under a perspective projection they
// therefore hold exactly only near the local origin.
void UiGeometry::SetSpace(const Matrix4x4& localToWorld, const ScreenProjection* projection) {
    projected_ = projection != nullptr;
    if (projection) {
        clipFromLocal_ = projection->clipFromWorld * localToWorld;
        viewportSize_ = {projection->width, projection->height};
    }
    origin_ = {localToWorld.m[12], localToWorld.m[13]};
    xAxis_ = {localToWorld.m[0], localToWorld.m[1]};
    yAxis_ = {localToWorld.m[4], localToWorld.m[5]};
    const Vector2 origin = ToScreen({0.0f, 0.0f});
    const Vector2 xAxis = ToScreen({1.0f, 0.0f}) - origin;
    const Vector2 yAxis = ToScreen({0.0f, 1.0f}) - origin;
    axisPixels_ = {xAxis.magnitude(), yAxis.magnitude()};
    // The root of the parallelogram's area averages uneven scales: axes of 8 and 2 pixels give
    // sqrt(16) = 4. The absolute value keeps mirrored elements positive.
    pixelsPerUnit_ = std::sqrt(std::abs(xAxis.x * yAxis.y - xAxis.y * yAxis.x));
    // The tolerance grows with the scale, so rounding in large elements does not count as
    // rotation; the floor keeps it above zero for collapsed ones.
    const float tolerance = 1e-4f * std::max(pixelsPerUnit_, 1e-6f);
    axisAligned_ = xAxis.x > 0.0f && yAxis.y > 0.0f && std::abs(xAxis.y) <= tolerance && std::abs(yAxis.x) <= tolerance;
}

Vector2 UiGeometry::Project(Vector2 local) const {
    const Vector4 clip = clipFromLocal_ * Vector4(local.x, local.y, 0.0f, 1.0f);
    // A point in the camera's plane has w near 0; holding it at 1e-6 with its sign kept avoids
    // dividing by zero.
    const float w = std::abs(clip.w) < 1e-6f ? std::copysign(1e-6f, clip.w) : clip.w;
    // Clip range -1..1 becomes 0..viewport: x/w = 0.5 on an 800 pixel wide view lands at (1.5 *
    // 0.5) * 800 = 600.
    return {(clip.x / w + 1.0f) * 0.5f * viewportSize_.x, (clip.y / w + 1.0f) * 0.5f * viewportSize_.y};
}

void UiGeometry::Quad(const Rect& local, const UvRect& uv, Color color, const Texture2D* texture,
                      const RenderTexture* target) {
    const Vector2 corners[4] = {ToScreen({local.xMin(), local.yMin()}),
                                ToScreen({local.xMax(), local.yMin()}),
                                ToScreen({local.xMax(), local.yMax()}),
                                ToScreen({local.xMin(), local.yMax()})};
    // Corners run counter-clockwise from the lower left with y up, while v grows downwards from
    // the top row, so the lower corners take `v1`.
    const Vector2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    out_.AddQuad(corners, uvs, color, texture, target);
}

void UiGeometry::ScreenQuad(const Rect& screen, const UvRect& uv, Color color, const Texture2D* texture) {
    const Vector2 corners[4] = {Vector2{screen.xMin(), screen.yMin()}, Vector2{screen.xMax(), screen.yMin()},
                                Vector2{screen.xMax(), screen.yMax()}, Vector2{screen.xMin(), screen.yMax()}};
    const Vector2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    out_.AddQuad(corners, uvs, color, texture);
}

// Cuts the sprite into a 3 by 3 grid and emits a quad for each cell that has an area.
// `sprite.texture` is dereferenced at once, so it must be set.
void UiGeometry::Sliced(const Rect& local, const Sprite& sprite, float fill, Color color, float borderScale) {
    const Texture2D& texture = *sprite.texture;
    const float width = static_cast<float>(texture.width()), height = static_cast<float>(texture.height());
    // Dividing by the axis scale cancels the element's own stretch. With x squeezed to 0.5 pixels
    // per unit and `borderScale` 1, a 10 pixel border takes 20 local units, which is 10 screen
    // pixels again.
    const float unitsX = borderScale > 0.0f && axisPixels_.x > 0.0f ? borderScale / axisPixels_.x : 1.0f;
    const float unitsY = borderScale > 0.0f && axisPixels_.y > 0.0f ? borderScale / axisPixels_.y : 1.0f;
    // The border array is ordered left, bottom, right, top.
    const float left = sprite.border[0] * unitsX, right = sprite.border[2] * unitsX;
    const float bottom = sprite.border[1] * unitsY, top = sprite.border[3] * unitsY;
    // Borders larger than the rectangle shrink together, so rounded ends stay round.
    float shrink = 1.0f;
    // One factor serves both axes: borders of 20 + 20 in a width of 30 give 0.75, which also
    // scales the top and bottom. The middle column then has no width and is skipped below.
    if (left + right > local.width) shrink = std::min(shrink, local.width / (left + right));
    if (bottom + top > local.height) shrink = std::min(shrink, local.height / (bottom + top));
    shrink = std::max(shrink, 0.0f);
    const float xs[4] = {local.xMin(), local.xMin() + left * shrink, local.xMax() - right * shrink, local.xMax()};
    const float us[4] = {0.0f, sprite.border[0] / width, 1.0f - sprite.border[2] / width, 1.0f};
    const float ys[4] = {local.yMin(), local.yMin() + bottom * shrink, local.yMax() - top * shrink, local.yMax()};
    // Rows run from the bottom up, so v starts at 1 and falls to 0.
    const float vs[4] = {1.0f, 1.0f - sprite.border[1] / height, sprite.border[3] / height, 0.0f};
    const float fillEnd = local.xMin() + local.width * std::clamp(fill, 0.0f, 1.0f);
    for (int column = 0; column < 3; ++column) {
        const float x0 = xs[column];
        // Skipping empty columns also guarantees a positive divisor when `u1` is interpolated.
        if (x0 >= fillEnd || xs[column + 1] <= x0) continue;
        const float x1 = std::min(xs[column + 1], fillEnd);
        // A cut column shows only part of its texels instead of squeezing them all in: a column
        // from 10 to 90 cut at 50 ends halfway between its two u values.
        const float u1 = us[column] + (us[column + 1] - us[column]) * (x1 - x0) / (xs[column + 1] - x0);
        for (int row = 0; row < 3; ++row) {
            if (ys[row + 1] <= ys[row]) continue;
            Quad(Rect::MinMaxRect(x0, ys[row], x1, ys[row + 1]), {us[column], vs[row + 1], u1, vs[row]}, color, &texture);
        }
    }
}

// Builds concentric rings of equal vertex count, joins neighbours with triangle strips and closes
// the inside with a fan around the centre.
void UiGeometry::RoundedRectangle(const Rect& local, float radius, float border, Color fill, Color outline) {
    const float halfWidth = local.width * 0.5f, halfHeight = local.height * 0.5f;
    if (halfWidth <= 0.0f || halfHeight <= 0.0f || pixelsPerUnit_ <= 0.0f) return;
    const Vector2 centre{local.xMin() + halfWidth, local.yMin() + halfHeight};
    const float limit = std::min(halfWidth, halfHeight);
    radius = std::clamp(radius, 0.0f, limit);
    border = std::clamp(border, 0.0f, limit);
    const bool outlined = border > 0.0f && outline.a > 0.0f;
    if (fill.a <= 0.0f && !outlined) return;

    // Rings of the same rounded contour offset inwards (negative) or outwards, in local units.
    const float feather = kFeather / pixelsPerUnit_;
    float offsets[4];
    Color colours[4];
    int ringCount = 0;
    const auto ring = [&](float offset, Color colour) { offsets[ringCount] = offset, colours[ringCount++] = colour; };
    if (outlined) {
        // Capping at half the border keeps the two solid outline rings from crossing. At 2 pixels
        // per unit the feather is 0.25, so a border of 2 gives offsets 0.25, -0.25, -1.75 and
        // -2.25, while a border of 0.4 puts both solid rings at -0.2.
        const float inner = std::min(feather, border * 0.5f);
        ring(feather, Transparent(outline));
        ring(-inner, outline);
        ring(-(border - inner), outline);
        ring(-(border + feather), fill);
    } else {
        ring(feather, Transparent(fill));
        ring(-feather, fill);
    }

    // Points per quarter circle: a chord every three pixels of radius keeps the curve within a
    // fifth of a pixel.
    constexpr int kMaxArcPoints = 24;
    const float radiusPixels = radius * pixelsPerUnit_;
    // A 30 pixel radius gives 10 + 1 = 11 points. The minimum of 2 keeps the angle step's divisor
    // above zero, and the maximum is the size of `arc`.
    const int arcPoints = std::clamp(static_cast<int>(std::ceil(radiusPixels / 3.0f)) + 1, 2, kMaxArcPoints);
    Vector2 arc[kMaxArcPoints];  // the lower-left quarter, turned for the other corners
    for (int j = 0; j < arcPoints; ++j) {
        // Runs from pi (left) to 1.5 pi (down), counter-clockwise like the corner order, so the
        // four arcs join into one loop.
        const float angle = 3.14159265f * (1.0f + 0.5f * static_cast<float>(j) / static_cast<float>(arcPoints - 1));
        arc[j] = {std::cos(angle), std::sin(angle)};
    }
    const int ringSize = 4 * arcPoints;
    const std::uint32_t first = nextVertex();
    for (int r = 0; r < ringCount; ++r) {
        const float d = offsets[r];
        const float cornerRadius = std::max(radius + d, 0.0f);
        // Corner centres of the offset contour; with the radius used up the contour turns sharp.
        const float cx = std::max(halfWidth + d - cornerRadius, 0.0f), cy = std::max(halfHeight + d - cornerRadius, 0.0f);
        for (int corner = 0; corner < 4; ++corner) {
            static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            const Vector2 cornerCentre{centre.x + kSigns[corner][0] * cx, centre.y + kSigns[corner][1] * cy};
            for (int j = 0; j < arcPoints; ++j) {
                // Each corner is the previous one turned a quarter counter-clockwise.
                Vector2 direction = arc[j];
                for (int turn = 0; turn < corner; ++turn) direction = Vector2::Perpendicular(direction);
                Vertex(ToScreen(cornerCentre + direction * cornerRadius), {0.5f, 0.5f}, colours[r]);
            }
        }
    }
    const std::uint32_t centreVertex = nextVertex();
    Vertex(ToScreen(centre), {0.5f, 0.5f}, fill);

    indices_.clear();
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int j = 0; j < ringSize; ++j) {
            const auto a = static_cast<std::uint32_t>(r * ringSize + j);
            // The modulo joins the last point of the ring to its first. Indices count from
            // `first`, not from the start of the list.
            const auto b = static_cast<std::uint32_t>(r * ringSize + (j + 1) % ringSize);
            const auto c = b + static_cast<std::uint32_t>(ringSize), e = a + static_cast<std::uint32_t>(ringSize);
            Triangle(a, b, c);
            Triangle(a, c, e);
        }
    // A hollow outline needs no fan; its innermost ring already has zero alpha.
    if (fill.a > 0.0f) {
        const auto inner = static_cast<std::uint32_t>((ringCount - 1) * ringSize);
        for (int j = 0; j < ringSize; ++j)
            Triangle(centreVertex - first, inner + static_cast<std::uint32_t>(j), inner + static_cast<std::uint32_t>((j + 1) % ringSize));
    }
    out_.AddTriangles(first, indices_.data(), static_cast<std::uint32_t>(indices_.size()));
}

void UiGeometry::Polyline(std::span<const Vector2> local, float thickness, Color color) {
    points_.clear();
    for (const Vector2& point : local) {
        const Vector2 screen = ToScreen(point);
        // Points within 0.01 pixel of the last kept one are dropped, because a segment without
        // length has no direction to build normals from.
        if (points_.empty() || (screen - points_.back()).sqrMagnitude() > 1e-4f) points_.push_back(screen);
    }
    if (points_.empty() || thickness <= 0.0f || color.a <= 0.0f) return;
    const float halfWidth = thickness * pixelsPerUnit_ * 0.5f;
    if (points_.size() == 1) {
        Dot(local.front(), thickness, color);
        return;
    }
    // Lines thinner than the feather fade instead of thinning further.
    const float core = std::max(halfWidth - kFeather, 0.0f), edge = std::max(halfWidth, kFeather) + kFeather;
    // At a half width of 0.25 pixels the core is 0, the edge stays at 1 and the alpha is halved.
    const Color drawn{color.r, color.g, color.b, color.a * std::min(1.0f, 2.0f * halfWidth)};
    const std::uint32_t first = nextVertex();
    const std::size_t count = points_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 before = i > 0 ? (points_[i] - points_[i - 1]).normalized() : (points_[1] - points_[0]).normalized();
        // An end point reuses its single segment's direction, so its mitre is the plain normal and
        // the caps can meet it.
        const Vector2 after = i + 1 < count ? (points_[i + 1] - points_[i]).normalized() : before;
        const Vector2 normalBefore = Vector2::Perpendicular(before), normalAfter = Vector2::Perpendicular(after);
        Vector2 miter = (normalBefore + normalAfter).normalized();
        if (miter.sqrMagnitude() < 0.5f) miter = normalAfter;  // the line turns right back
        // Mitre length grows with the turn; capped at twice the width so sharp turns do not spike.
        const float stretch = 1.0f / std::max(Vector2::Dot(miter, normalAfter), 0.5f);
        const Vector2 p = points_[i];
        Vertex(p + miter * (edge * stretch), {0.5f, 0.5f}, Transparent(drawn));
        Vertex(p + miter * (core * stretch), {0.5f, 0.5f}, drawn);
        Vertex(p - miter * (core * stretch), {0.5f, 0.5f}, drawn);
        Vertex(p - miter * (edge * stretch), {0.5f, 0.5f}, Transparent(drawn));
    }
    indices_.clear();
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        for (std::uint32_t band = 0; band < 3; ++band) {
            // Each point owns four vertices across the line, so adding 4 reaches the same place at
            // the next point; the bands are feather, core, feather.
            const std::uint32_t a = i * 4 + band, b = a + 1, c = a + 5, e = a + 4;
            Triangle(a, b, c);
            Triangle(a, c, e);
        }
    // Round caps: half discs beyond both ends, their rims meeting the strip's end vertices.
    // An even count puts a rim point right at the tip.
    const int capPoints = 2 * std::clamp(static_cast<int>(std::ceil(halfWidth / 4.0f)), 2, 8);
    const auto cap = [&](Vector2 centre, Vector2 outwards) {
        // The sweep starts at this normal, passes `outwards` at a quarter turn and ends on the
        // opposite side.
        const Vector2 normal = Vector2::Perpendicular(outwards) * -1.0f;
        const auto base = nextVertex() - first;
        Vertex(centre, {0.5f, 0.5f}, drawn);
        for (int j = 0; j <= capPoints; ++j) {
            const float angle = 3.14159265f * static_cast<float>(j) / static_cast<float>(capPoints);
            const Vector2 direction = normal * std::cos(angle) + outwards * std::sin(angle);
            Vertex(centre + direction * core, {0.5f, 0.5f}, drawn);
            Vertex(centre + direction * edge, {0.5f, 0.5f}, Transparent(drawn));
        }
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(capPoints); ++j) {
            const std::uint32_t inner = base + 1 + 2 * j, outer = inner + 1, nextInner = inner + 2, nextOuter = inner + 3;
            Triangle(base, inner, nextInner);
            Triangle(inner, outer, nextOuter);
            Triangle(inner, nextOuter, nextInner);
        }
    };
    // Both calls need two distinct points, which the single-point return above ensures.
    cap(points_.front(), (points_[0] - points_[1]).normalized());
    cap(points_.back(), (points_[count - 1] - points_[count - 2]).normalized());
    out_.AddTriangles(first, indices_.data(), static_cast<std::uint32_t>(indices_.size()));
}

void UiGeometry::Dot(Vector2 local, float size, Color color) {
    if (size <= 0.0f || color.a <= 0.0f) return;
    const float half = size * 0.5f;
    // The dot follows the element's mapping, so uneven scale makes it an ellipse.
    Quad(Rect::MinMaxRect(local.x - half, local.y - half, local.x + half, local.y + half), {}, color, &SpriteLibrary::Dot());
}

}  // namespace engine
