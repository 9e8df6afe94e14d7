#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

/// Colour layouts a render target can have.
enum class RenderTextureFormat {
    /// 8 bits per channel, red, green, blue and alpha.
    ARGB32 = 0,
    /// The platform's usual colour format (ARGB32 here).
    Default = 7,
    /// 16-bit float per channel, for HDR.
    ARGBHalf = 2,
    /// 16 bits: 5 red, 6 green, 5 blue, no alpha.
    RGB565 = 4,
};

/// A run-time render target a camera can draw into instead of the screen, shown on the UI by a
/// `RawImage` whose `texture` is this target's `name()`. Made with `new` by the code that needs it
/// and released by `Object::Destroy`; `Release` frees its pixels early (a camera or a renderer that
/// still uses it allocates them again on next use).
class RenderTexture final : public Object {
public:
    /// Largest width or height accepted.
    static constexpr int kMaxSize = 16384;

    /// A target of `width` × `height` pixels with a depth buffer of `depthBits` (0, 16, 24 or 32).
    /// A size outside 1..kMaxSize or another depth is reported and replaced by the nearest valid one.
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depthBits_; }
    RenderTextureFormat format() const { return format_; }

    /// Unique among live targets ("RenderTexture 12"), so UI images can name it.
    const std::string& name() const { return name_; }

    /// Whether the pixels exist; they are created on first use and by `Create`.
    bool IsCreated() const { return created_; }
    void Create() { created_ = true; }
    /// Frees the pixels; the size and format stay.
    void Release() { created_ = false; }

    /// The live target called `name`, or nullptr (for renderers resolving a `RawImage::texture`).
    static RenderTexture* Find(std::string_view name);

private:
    int width_;
    int height_;
    int depthBits_;
    RenderTextureFormat format_;
    std::string name_;
    bool created_ = false;
};

}  // namespace engine
