/*
 * Batches 2D triangles into shared vertex and index buffers, with one command for each unbroken
 * run of the same texture and target. Quads go through the same path as loose triangles.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

void DrawList2D::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

DrawCommand2D& DrawList2D::CommandFor(const Texture2D* texture, const RenderTexture* target) {
    // Only the last command can be extended, which preserves drawing order: textures A, B, A give
    // three commands.
    if (commands.empty() || commands.back().texture != texture || commands.back().target != target) {
        commands.push_back({texture, target, static_cast<std::uint32_t>(indices.size()), 0});
    }
    return commands.back();
}

void DrawList2D::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, const Texture2D* texture,
                         const RenderTexture* target) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(first, kQuad, 6, texture, target);
}

void DrawList2D::AddTriangles(std::uint32_t first, const std::uint32_t* triangleIndices, std::uint32_t indexCount,
                              const Texture2D* texture, const RenderTexture* target) {
    // Fetch the command before appending, because a new one takes the current index count as its
    // start. A second quad, with `first` 4, appends 4, 5, 6, 4, 6, 7.
    DrawCommand2D& command = CommandFor(texture, target);
    for (std::uint32_t i = 0; i < indexCount; ++i) indices.push_back(first + triangleIndices[i]);
    command.indexCount += indexCount;
}

DrawList2D& DrawList2D::Frame() {
    static DrawList2D list;
    return list;
}

}  // namespace engine
