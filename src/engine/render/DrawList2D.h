#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class RenderTexture;
class Texture2D;

/// One corner of a 2D triangle: screen pixels (origin bottom-left), texture coordinates (v = 0 at
/// the top row of a `Texture2D`) and a straight-alpha colour the texture is multiplied by.
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

/// A run of indexed triangles drawn with one texture: `texture`, else the render target `target`,
/// else plain white (so the vertex colour alone shows).
struct DrawCommand2D {
    const Texture2D* texture = nullptr;
    const RenderTexture* target = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// The 2D picture of one frame (the user interface), in drawing order: the UI fills it after the
/// cameras are placed, the graphics back-end draws it over the 3D picture with alpha blending.
/// Buffers keep their capacity across `Clear`, so a warm frame does not allocate.
class DrawList2D {
public:
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void Clear();
    /// Adds a quad with corners in order bottom-left, bottom-right, top-right, top-left and their
    /// texture coordinates; joins the previous command when it uses the same texture.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, const Texture2D* texture = nullptr,
                 const RenderTexture* target = nullptr);
    /// Adds triangles over `count` new vertices (already pushed by the caller from `first`): `triangleIndices`
    /// are relative to `first`.
    void AddTriangles(std::uint32_t first, const std::uint32_t* triangleIndices, std::uint32_t indexCount,
                      const Texture2D* texture = nullptr, const RenderTexture* target = nullptr);

    /// The list the back-end draws this frame.
    static DrawList2D& Frame();

private:
    DrawCommand2D& CommandFor(const Texture2D* texture, const RenderTexture* target);
};

}  // namespace engine
