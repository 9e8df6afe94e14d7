#pragma once
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {
class Camera;
class Frustum;
}  // namespace engine

namespace engine::gl {

class GpuTextures;

/// Draws one camera's view of the scene: the main light's shadow map, the opaque mesh renderers
/// (one instanced draw per procedural mesh), the translucent ones back to front, then trails and
/// particles. Every buffer is kept between frames, so a warm frame does not allocate.
class SceneRenderer {
public:
    bool Init(std::string& error);
    void Destroy();
    /// Draws `camera` into `framebuffer` (`width` × `height` pixels), counting into `stats`.
    void Draw(const Camera& camera, GLuint framebuffer, int width, int height, GpuTextures& textures,
              Graphics::FrameStats& stats);

private:
    /// Per-instance data, as the lit and shadow programs read it.
    struct Instance {
        Matrix4x4 model;
        Color color;
        Color emission;
    };
    /// An instance with its mesh and its distance along the camera's view, for sorting.
    struct Placed {
        float depth;
        int mesh;
        Instance instance;
    };
    struct EffectVertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };
    struct MeshRange {
        GLint baseVertex = 0;
        GLsizei indexCount = 0;
        std::size_t firstIndex = 0;
    };
    /// The directional light that lights the scene, and the shadow map fitted around the view.
    struct Sun {
        bool found = false;
        Vector3 direction{0.0f, -1.0f, 0.0f};
        Vector3 color{};
        Matrix4x4 lightViewProjection;
        float texel = 0.0f;
        float shadowDistance = 0.0f;
    };

    static Sun FindSun(const Camera& camera);
    void Gather(const Camera& camera, const Frustum& view, const Frustum* shadow);
    void GatherEffects(const Camera& camera);
    /// Uploads `items` in their order and draws each run of one mesh with one instanced draw.
    void DrawRuns(const std::vector<Placed>& items, Graphics::FrameStats& stats);
    void DrawInstances(int mesh, std::size_t firstInstance, std::size_t count, Graphics::FrameStats& stats);
    void SetLitUniforms(const GlProgram& lit, const Camera& camera, const Sun& sun, const Matrix4x4& viewProjection,
                        const Matrix4x4& view);

    /// Fog modes (off, linear, exponential, exponential squared), each compiled on its own.
    static constexpr int kFogVariants = 4;
    /// Lit variants by fog mode and shadows off / on; effect variants by fog mode.
    std::array<std::array<GlProgram, 2>, kFogVariants> lit_;
    std::array<GlProgram, kFogVariants> effect_;
    GlProgram shadow_;
    GLuint meshVao_ = 0, meshVertices_ = 0, meshIndices_ = 0, instanceBuffer_ = 0;
    GLuint effectVao_ = 0, effectBuffer_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowDepth_ = 0;
    std::array<MeshRange, MeshRenderer::kMeshCount> meshes_{};

    /// Opaque instances by mesh, nearest first within a mesh (so hidden pixels are rejected
    /// before shading); casters by mesh; translucent ones farthest first.
    std::vector<Placed> opaque_, casters_, translucent_;
    std::vector<Instance> staging_;
    std::vector<EffectVertex> effects_;
};

}  // namespace engine::gl
