#pragma once

namespace engine {

/// Where sounds go: the sound card, or nowhere while still keeping time (headless runs, tests,
/// machines without a device).
enum class AudioBackend { Silent, Device };

}  // namespace engine
