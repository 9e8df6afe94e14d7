#pragma once
#include <cstdint>

namespace engine::audio_internal {

/// One playing sound in the playback table. The generation makes a handle stale once its sound has
/// ended, so an old handle never stops a sound started later in the same slot.
struct VoiceHandle {
    int index = -1;
    std::uint32_t generation = 0;
};

}  // namespace engine::audio_internal
