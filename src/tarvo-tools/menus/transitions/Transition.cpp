/*
 * Creates the sequence that transitions lay their tweens on and attaches the completion callback.
 */
#include "tarvo-tools/menus/transitions/Transition.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::Menus {

engine::Sequence& Transition::StartSequence(std::function<void()> callback) {
    playSequence = engine::Tweens::CreateSequence();
    playSequence.SetUpdate(true);
    if (callback) playSequence.OnComplete(std::move(callback));
    // This refers to the member itself, so the next play of the same shared asset replaces what it
    // refers to.
    return playSequence;
}

void Transition::PlayInterval(float seconds, std::function<void()> callback) {
    StartSequence(std::move(callback)).AppendInterval(seconds);
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Transition) {
    type.Base<engine::Asset>();
}
