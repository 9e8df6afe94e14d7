/*
 * Registers an auto-loaded singleton whose loop callbacks each fetch one signal type from the
 * shared hub and dispatch it, without arguments or state.
 */
#include "brisk/time/EngineLoop.h"

#include "brisk/patterns/SingletonAutoLoadRegistry.h"
#include "engine/signals/Signals.h"

BRISK_REGISTER_SINGLETON_AUTOLOAD(BriskKit::EngineLoop);

namespace BriskKit {

void EngineLoop::Update() { engine::Signals::Get<OnUpdate>().Dispatch(); }
void EngineLoop::FixedUpdate() { engine::Signals::Get<OnFixedUpdate>().Dispatch(); }
void EngineLoop::LateUpdate() { engine::Signals::Get<OnLateUpdate>().Dispatch(); }

}  // namespace BriskKit
