/*
 * Keeps GL copies of engine images and creates framebuffers for render textures on demand. Image
 * looks an upload up by id and compares versions, while TargetFor matches a render texture by
 * address and reference; both add an entry to their list when nothing matches. ReleaseUnused later
 * drops entries whose owner is gone. Init, Destroy and the lookups issue GL calls, so they need a
 * current context.
 */
#include "engine/render/gl/GpuTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine::gl {
namespace {

constexpr int kSpriteSize = 64;

// Expects tightly packed RGBA bytes, width * height * 4 of them, and leaves the new texture bound
// to the active unit.
GLuint MakeTexture(int width, int height, const void* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

// Takes the ids by reference and zeroes them, so the caller keeps no stale names. Depth is 0 for a
// target made without a depth buffer.
void DeleteTarget(GLuint& framebuffer, GLuint& color, GLuint& depth) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
}

}  // namespace

void GpuTextures::Init() {
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white.data());
    std::vector<std::uint8_t> sprite(kSpriteSize * kSpriteSize * 4);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Samples at pixel centres mapped to -1..1, which keeps the spot symmetric: column 0
            // gives -0.984 and column 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / kSpriteSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSpriteSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Solid core, soft rim: reads as a puff of smoke or a spark at any size.
            const float alpha = std::clamp((1.0f - r) / 0.45f, 0.0f, 1.0f);
            std::uint8_t* p = &sprite[static_cast<std::size_t>((y * kSpriteSize + x) * 4)];
            // White even where transparent, so linear filtering mixes no dark colour into the rim.
            p[0] = p[1] = p[2] = 255;
            // Smoothstep eases both ends of the rim. Up to radius 0.55 the spot is opaque; at 0.91
            // the linear value is 0.2, which becomes 0.104 and is stored as 27.
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * alpha * (3.0f - 2.0f * alpha) * 255.0f));
        }
    }
    softSprite_ = MakeTexture(kSpriteSize, kSpriteSize, sprite.data());
}

void GpuTextures::Destroy() {
    for (Upload& upload : uploads_) glDeleteTextures(1, &upload.texture);
    uploads_.clear();
    for (Target& target : targets_) DeleteTarget(target.framebuffer, target.color, target.depth);
    targets_.clear();
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &softSprite_);
    white_ = softSprite_ = 0;
}

void GpuTextures::ReleaseUnused() {
    for (const std::uint32_t id : Texture2D::TakeReleased()) {
        const auto found = std::find_if(uploads_.begin(), uploads_.end(), [id](const Upload& u) { return u.id == id; });
        // A texture that was never drawn has no upload to free.
        if (found == uploads_.end()) continue;
        // The last entry fills the gap, as the order of uploads carries no meaning.
        glDeleteTextures(1, &found->texture);
        *found = uploads_.back();
        uploads_.pop_back();
    }
    for (std::size_t i = 0; i < targets_.size();) {
        Target& target = targets_[i];
        const RenderTexture* live = target.owner.Get();
        // An entry stays while its reference still yields the recorded address and the texture
        // still counts as created.
        if (live == target.address && live->IsCreated()) {
            ++i;
            continue;
        }
        DeleteTarget(target.framebuffer, target.color, target.depth);
        // The last entry moves into slot i and i does not advance, so the moved entry is tested
        // next. With three targets and the first one dropped, the old third is checked at index 0.
        target = targets_.back();
        targets_.pop_back();
    }
}

GLuint GpuTextures::Image(const Texture2D& image) {
    auto found = std::find_if(uploads_.begin(), uploads_.end(), [&](const Upload& u) { return u.id == image.id(); });
    if (found == uploads_.end()) {
        uploads_.push_back({image.id(), image.version(), MakeTexture(image.width(), image.height(), image.pixels().data())});
        return uploads_.back().texture;
    }
    if (found->version != image.version()) {
        // Writes into the storage made at the first upload, so the image must still have the size
        // it had then.
        glBindTexture(GL_TEXTURE_2D, found->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        image.pixels().data());
        found->version = image.version();
    }
    return found->texture;
}

GpuTextures::Target& GpuTextures::TargetFor(RenderTexture& texture) {
    // An address alone could belong to a new texture placed where a destroyed one was, so the
    // reference has to agree as well.
    for (Target& target : targets_)
        if (target.address == &texture && target.owner.Get() == &texture) return target;
    texture.Create();
    // Creation can happen while another framebuffer is in use, so its binding is saved here and
    // put back at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    Target target{Ref<RenderTexture>(&texture), &texture};
    const bool half = texture.format() == RenderTextureFormat::ARGBHalf;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    // A depth of 16 gives a plain 16-bit buffer, while 24 or more gives 24 bits plus stencil,
    // which needs the combined attachment point. At 0 no buffer is made and the id stays 0.
    if (texture.depth() > 0) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, texture.depth() >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                              texture.width(), texture.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, texture.depth() >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, target.depth);
    }
    // A target no camera has drawn yet shows as transparent, not as whatever the memory held.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    targets_.push_back(target);
    // The reference holds until targets_ next changes; the two callers below copy one id out of it
    // at once.
    return targets_.back();
}

GLuint GpuTextures::TargetFramebuffer(RenderTexture& target) { return TargetFor(target).framebuffer; }

GLuint GpuTextures::TargetColor(RenderTexture& target) { return TargetFor(target).color; }

}  // namespace engine::gl
