/*
 * Uploads a 2D draw list's vertices and indices into two buffers and issues one indexed draw per
 * usable command, in list order, so later commands blend over earlier ones. Init builds the
 * program and a vertex array that holds the attribute layout and the index buffer binding; Draw
 * relies on both, so Init must have succeeded first. Draw sets its own viewport, blend and depth
 * state.
 */
#include "engine/render/gl/UiRenderer.h"

#include <cstddef>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GpuTextures.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    vao_ = NewVertexArray(vertices_);
    FloatAttribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
    FloatAttribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    FloatAttribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));
    glGenBuffers(1, &indices_);
    // The element buffer binding is stored in the vertex array, so it is made while vao_ is bound;
    // Draw then uploads and reads indices after binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Destroy() {
    program_.Destroy();
    const GLuint buffers[] = {vertices_, indices_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao_);
    vao_ = vertices_ = indices_ = 0;
}

void UiRenderer::Draw(const DrawList2D& list, int width, int height, GpuTextures& textures,
                      Graphics::FrameStats& stats) {
    if (list.commands.empty() || list.vertices.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so that coverage accumulates in the target: 0.5 drawn over 0.5 gives 0.5 +
    // 0.5 × 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Location("uScreen"), static_cast<float>(width), static_cast<float>(height));
    GlProgram::Set(program_.Location("uTexture"), 0);
    const GLint flip = program_.Location("uFlipV");
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawCommand2D& command : list.commands) {
        // The range must fit the uploaded indices: of 12, first 6 with count 6 passes, first 9
        // with count 6 is skipped.
        if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size()) continue;
        GLuint texture = textures.white();
        // A render target's rows run bottom to top, a Texture2D's top to bottom.
        bool flipV = false;
        if (command.texture) {
            texture = textures.Image(*command.texture);
        } else if (command.target) {
            texture = textures.TargetColor(const_cast<RenderTexture&>(*command.target));
            flipV = true;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        GlProgram::Set(flip, flipV ? 1 : 0);
        // The last argument is a byte offset into the index buffer: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += command.indexCount / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // The depth mask also gates glClear, so leaving it off would stop later depth clears.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
