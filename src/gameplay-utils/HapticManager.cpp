/*
 * Turns gameplay calls into device pulses along two paths. One-shot calls go straight to the
 * haptics service, while continuous calls only stamp the time for their strength; `Update` then
 * picks one strength from the stamps and paces its pulses. All strengths share `nextUpdate`, so a
 * change of strength does not bring the next pulse forward.
 */
#include "gameplay-utils/HapticManager.h"

#include <algorithm>

#include "brisk/time/BriskTime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Resets.h"
#include "engine/services/Haptics.h"
#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

namespace Utils {

using engine::services::HapticKind;

const TarvoTools::RemoteConfigs::RemoteConfigAttribute vibrateRemote{"Vibrate", "", &HapticManager::enableVibration};

void HapticManager::Play(HapticKind kind) {
    if (enableVibration) engine::services::Haptics::Current().Play(kind);
}

// `last` is one of the three stamps, overwritten in place, so repeated calls in a frame add no
// pulses.
void HapticManager::Request(float& last) {
    if (enableVibration) last = BriskTime::Current();
}

void HapticManager::LightImpactContinuous() { Request(lastLight); }
void HapticManager::MediumImpactContinuous() { Request(lastMedium); }
void HapticManager::HeavyImpactContinuous() { Request(lastHeavy); }

void HapticManager::Update() {
    const float now = BriskTime::Current();
    HapticKind kind;
    // Tested from strongest to weakest, so the first match wins. With `buffer` at 0.05, a request
    // made at 2.00 counts through 2.05; a stamp still at minus infinity never matches.
    if (now <= lastHeavy + buffer)
        kind = HapticKind::HeavyImpact;
    else if (now <= lastMedium + buffer)
        kind = HapticKind::MediumImpact;
    else if (now <= lastLight + buffer)
        kind = HapticKind::LightImpact;
    else
        return;
    if (nextUpdate > now) return;
    // Requests recorded before the switch went off run out on their own: the package still plays them.
    engine::services::Haptics::Current().Play(kind);
    // A fraction beyond [0, 1] would make intervals longer than `delay` or negative.
    const float shortest = delay * (1.0f - std::clamp(random, 0.0f, 1.0f));
    // With `delay` 0.1 and `random` 0.2, `shortest` is 0.08, so the next pulse falls due 0.08 to
    // 0.1 seconds from now.
    nextUpdate = now + engine::Random::Range(shortest, delay);
}

namespace {

// The capture copies the switch when this object is constructed, during static initialisation, so
// the callback restores that value and not one set later.
const engine::Resets::Registrar reset{"utils.haptic-manager",
                                      [enable = HapticManager::enableVibration] { HapticManager::enableVibration = enable; }};

}  // namespace

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::HapticManager) {
    type.Base<engine::Behaviour>();
    type.Field("delay", &Utils::HapticManager::delay);
    type.Field("buffer", &Utils::HapticManager::buffer);
    type.Field("random", &Utils::HapticManager::random);
    type.Instance<&Utils::HapticManager::Instance>();
    type.Method("Success", &Utils::HapticManager::Success);
    type.Method("Failure", &Utils::HapticManager::Failure);
    type.Method("LightImpact", &Utils::HapticManager::LightImpact);
    type.Method("MediumImpact", &Utils::HapticManager::MediumImpact);
    type.Method("HeavyImpact", &Utils::HapticManager::HeavyImpact);
    type.Method("LightImpactContinuous", &Utils::HapticManager::LightImpactContinuous);
    type.Method("MediumImpactContinuous", &Utils::HapticManager::MediumImpactContinuous);
    type.Method("HeavyImpactContinuous", &Utils::HapticManager::HeavyImpactContinuous);
    type.Method("SetDelay", &Utils::HapticManager::SetDelay);
    type.Method("SetBuffer", &Utils::HapticManager::SetBuffer);
    type.Method("SetRandom", &Utils::HapticManager::SetRandom);
    type.Method("Reset", &Utils::HapticManager::Reset);
}
