#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Texture2D;
}

namespace engine::gl {

/// The GPU side of images: uploads of `Texture2D`s (by id, again when their version moves) and the
/// framebuffers of `RenderTexture`s, plus the built-in white and soft-sprite textures.
class GpuTextures {
public:
    void Init();
    void Destroy();
    /// Frees uploads of destroyed `Texture2D`s and framebuffers of destroyed or released targets.
    void ReleaseUnused();

    /// The texture holding `image`, uploaded now if new or changed (linear filtering, no mipmaps).
    GLuint Image(const Texture2D& image);
    /// The framebuffer of `target`, made (and the target marked created) on first use.
    GLuint TargetFramebuffer(RenderTexture& target);
    /// The colour texture of `target` (rows bottom to top, as drawn).
    GLuint TargetColor(RenderTexture& target);

    GLuint white() const { return white_; }
    /// A round spot fading to transparent at its rim, for particles.
    GLuint softSprite() const { return softSprite_; }

private:
    struct Upload {
        std::uint32_t id = 0;
        std::uint64_t version = 0;
        GLuint texture = 0;
    };
    struct Target {
        Ref<RenderTexture> owner;
        const RenderTexture* address = nullptr;
        GLuint framebuffer = 0, color = 0, depth = 0;
    };
    Target& TargetFor(RenderTexture& target);

    std::vector<Upload> uploads_;
    std::vector<Target> targets_;
    GLuint white_ = 0;
    GLuint softSprite_ = 0;
};

}  // namespace engine::gl
