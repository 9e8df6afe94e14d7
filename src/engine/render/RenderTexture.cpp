/*
 * Creates render targets with corrected sizes and depths, and finds live ones by name through the
 * global object table. No pixels are made here; a new target only records its description.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

int ValidSize(int size, std::string_view what) {
    if (size >= 1 && size <= RenderTexture::kMaxSize) return size;
    const int valid = std::clamp(size, 1, RenderTexture::kMaxSize);
    Log::Error(Log::Format("RenderTexture: {0} {1} is outside 1..{2}; using {3}", what, size, RenderTexture::kMaxSize,
                           valid));
    return valid;
}

int ValidDepth(int depthBits) {
    if (depthBits == 0 || depthBits == 16 || depthBits == 24 || depthBits == 32) return depthBits;
    // Rounds up to the next valid depth and caps at 32: 20 becomes 24, 40 becomes 32, and a
    // negative value becomes 0.
    const int valid = depthBits <= 0 ? 0 : depthBits <= 16 ? 16 : depthBits <= 24 ? 24 : 32;
    Log::Error(Log::Format("RenderTexture: depth buffer of {0} bits is not 0, 16, 24 or 32; using {1}", depthBits, valid));
    return valid;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : width_(ValidSize(width, "width")),
      height_(ValidSize(height, "height")),
      depthBits_(ValidDepth(depthBits)),
      format_(format),
      name_("RenderTexture " + std::to_string(serial())) {}

RenderTexture* RenderTexture::Find(std::string_view name) {
    RenderTexture* found = nullptr;
    ObjectTable::ForEach([&](Object* object) {
        auto* texture = dynamic_cast<RenderTexture*>(object);
        // The callback can't stop the walk, so the first match is kept and later objects are
        // passed over. The walk covers every object in the table.
        if (!found && texture && texture->name_ == name) found = texture;
    });
    return found;
}

}  // namespace engine
