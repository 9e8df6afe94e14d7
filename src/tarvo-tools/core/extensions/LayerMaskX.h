#pragma once
#include <cstdint>

namespace TarvoTools::Core::Extensions {

/// Physics layer masks: one bit per layer 0–31.
class LayerMaskX {
public:
    /// True when the mask has the bit of `layer`; false for a layer outside 0–31.
    static constexpr bool Contains(std::int32_t mask, int layer) {
        return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace TarvoTools::Core::Extensions
