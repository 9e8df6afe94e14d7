#pragma once
#include "tarvo-tools/core/patterns/EventBusAction.h"
#include "tarvo-tools/core/patterns/SingletonAutoInitialize.h"

namespace TarvoTools::Core::DesignPatterns {

/// Relays the engine's per-frame, per-physics-step and after-update passes to plain objects (such as
/// `StateMachineLite`) that are not components. Created before the first scene.
class StateMachineUpdater : public SingletonAutoInitialize<StateMachineUpdater> {
public:
    /// Invoked every frame.
    EventBusAction<>& OnUpdate() { return onUpdate; }
    /// Invoked every physics step.
    EventBusAction<>& OnFixedUpdate() { return onFixedUpdate; }
    /// Invoked after all per-frame updates.
    EventBusAction<>& OnLateUpdate() { return onLateUpdate; }

    void Update() override { onUpdate.Invoke(); }
    void FixedUpdate() override { onFixedUpdate.Invoke(); }
    void LateUpdate() override { onLateUpdate.Invoke(); }

private:
    EventBusAction<> onUpdate;
    EventBusAction<> onFixedUpdate;
    EventBusAction<> onLateUpdate;
};

}  // namespace TarvoTools::Core::DesignPatterns
