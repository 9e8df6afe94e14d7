#pragma once

namespace engine {

/// How a looping tween starts its next cycle: from the start again, back the way it came, or from
/// where the previous cycle ended (adding the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
