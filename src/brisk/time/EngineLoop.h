#pragma once
#include "brisk/patterns/SingletonAutoLoad.h"
#include "engine/signals/ASignal.h"

namespace BriskKit {

/// Re-publishes the three loop beats as shared signals of the hub, for code that is not a
/// component: `engine::Signals::Get<EngineLoop::OnUpdate>().AddListener(…)`.
class EngineLoop : public DesignPatterns::SingletonAutoLoad<EngineLoop> {
public:
    /// Dispatched every frame.
    struct OnUpdate : engine::ASignal {};
    /// Dispatched every physics step.
    struct OnFixedUpdate : engine::ASignal {};
    /// Dispatched every frame after all per-frame updates.
    struct OnLateUpdate : engine::ASignal {};

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

}  // namespace BriskKit
