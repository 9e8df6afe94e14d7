#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
class DrawList2D;
}

namespace engine::gl {

class GpuTextures;

/// Draws a `DrawList2D` over the bound framebuffer in one pass: its vertices and indices uploaded
/// once, then one draw per command, blended with straight alpha in list order.
class UiRenderer {
public:
    bool Init(std::string& error);
    void Destroy();
    void Draw(const DrawList2D& list, int width, int height, GpuTextures& textures, Graphics::FrameStats& stats);

private:
    GlProgram program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace engine::gl
