/*
 * Converts float colours to bytes, clamping first so that channels above 1 become 255 rather than
 * wrapping.
 */
#include "engine/math/Color32.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

}  // namespace engine
