/*
 * Both timers subtract a start time from the engine clock and keep no state.
 */
#include "tarvo-tools/core/extensions/TimeX.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace TarvoTools::Core::Extensions {

bool TimeX::IsTimeUp(float startTime, float duration) { return duration <= engine::Time::time() - startTime; }

float TimeX::TimeProgression(float startTime, float duration) {
    const float elapsed = engine::Time::time() - startTime;
    // Handled before the division, which a zero duration would break; a start still ahead gives 0.
    if (duration <= 0.0f) return elapsed >= 0.0f ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01(elapsed / duration);
}

}  // namespace TarvoTools::Core::Extensions
