/*
 * Asks the current event system about one finger, checking first that there is an event system.
 */
#include "tarvo-tools/touch-input/PointerOverUI.h"

#include "engine/ui/EventSystem.h"

namespace TarvoTools::TouchInput {

bool IsFingerOverUI(int fingerId) {
    const engine::EventSystem* eventSystem = engine::EventSystem::current();
    return eventSystem != nullptr && eventSystem->IsPointerOverGameObject(fingerId);
}

}  // namespace TarvoTools::TouchInput
