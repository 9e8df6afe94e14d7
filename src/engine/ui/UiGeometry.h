#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Camera;
struct Sprite;

/// A camera's mapping from world points to screen pixels, taken once per frame and canvas for
/// the canvases placed in the world.
struct ScreenProjection {
    Matrix4x4 clipFromWorld = Matrix4x4::identity();
    float width = 0.0f;
    float height = 0.0f;

    static ScreenProjection Of(const Camera& camera);
};

/// Texture coordinates of a quad's corners: u from left to right, v from the top row down.
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

/// Writes the shapes of one UI element into a draw list: it maps the element's local units (its
/// rect transform's space) to screen pixels and builds quads, nine-sliced sprites, anti-aliased
/// rounded rectangles, polylines and dots there. Edges are feathered over one screen pixel, so
/// shapes look smooth without multisampling. Scratch buffers are the caller's, reused across frames.
class UiGeometry {
public:
    UiGeometry(DrawList2D& out, std::vector<std::uint32_t>& scratchIndices, std::vector<Vector2>& scratchPoints)
        : out_(out), indices_(scratchIndices), points_(scratchPoints) {}

    /// Local units are those of `localToWorld`; world points are screen pixels, or are projected by
    /// `projection` when given (a canvas placed in the 3D world).
    void SetSpace(const Matrix4x4& localToWorld, const ScreenProjection* projection);
    Vector2 ToScreen(Vector2 local) const {
        if (!projected_) return origin_ + xAxis_ * local.x + yAxis_ * local.y;
        return Project(local);
    }
    /// Screen pixels per local unit (the square root of the area ratio).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Local x runs right and local y up on screen, without rotation or shear.
    bool axisAligned() const { return axisAligned_; }

    /// A quad given straight in screen pixels.
    void ScreenQuad(const Rect& screen, const UvRect& uv, Color color, const Texture2D* texture);
    void Quad(const Rect& local, const UvRect& uv, Color color, const Texture2D* texture,
              const RenderTexture* target = nullptr);
    /// A sprite drawn in `local` with its border kept at its size, the middle stretched; only the
    /// left `fill` fraction of the rectangle is drawn. With `borderScale` above 0 a border pixel is
    /// that many screen pixels whatever the element's own scale (a bar squeezed along x keeps round
    /// ends); with 0 it is one local unit. Borders larger than the rectangle shrink evenly.
    void Sliced(const Rect& local, const Sprite& sprite, float fill, Color color, float borderScale);
    /// A rectangle with corners rounded by `radius` local units, filled with `fill` and edged
    /// inside by `border` units of `outline`.
    void RoundedRectangle(const Rect& local, float radius, float border, Color fill, Color outline);
    /// A polyline through `local` points, `thickness` local units wide, mitred at its joints and
    /// rounded at its ends.
    void Polyline(std::span<const Vector2> local, float thickness, Color color);
    /// A round dot of `size` local units across.
    void Dot(Vector2 local, float size, Color color);

private:
    Vector2 Project(Vector2 local) const;
    void Vertex(Vector2 screen, Vector2 uv, Color color) { out_.vertices.push_back({screen, uv, color}); }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    std::uint32_t nextVertex() const { return static_cast<std::uint32_t>(out_.vertices.size()); }

    DrawList2D& out_;
    std::vector<std::uint32_t>& indices_;
    std::vector<Vector2>& points_;
    bool projected_ = false;
    Matrix4x4 clipFromLocal_ = Matrix4x4::identity();  ///< when projected
    Vector2 viewportSize_{0.0f, 0.0f};
    // The screen-space affine map of a screen canvas: origin and the images of the local axes.
    Vector2 origin_{0.0f, 0.0f};
    Vector2 xAxis_{1.0f, 0.0f};
    Vector2 yAxis_{0.0f, 1.0f};
    float pixelsPerUnit_ = 1.0f;
    Vector2 axisPixels_{1.0f, 1.0f};  ///< screen pixels per local unit along local x and y
    bool axisAligned_ = true;
};

}  // namespace engine
