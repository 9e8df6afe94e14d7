#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineHandle.h"
#include "tarvo-tools/touch-input/CursorMode.h"
#include "tarvo-tools/touch-input/ScriptOrder.h"
#include "tarvo-tools/touch-input/TouchManager.h"
#include "tarvo-tools/touch-input/TouchManagerSettings.h"

namespace TarvoTools::TouchInput {

/// The scene component that owns the input switch and drives the shared `TouchManager` once a
/// frame, before components of the default order do their per-frame work. A new handler replaces
/// the live one (destroying its scene object); the manager outlives handlers.
class TouchInputHandler : public engine::Behaviour {
public:
    static constexpr ScriptOrder scriptOrder{-100};
    int executionOrder() const override { return scriptOrder.order; }

    /// The live handler, or nullptr.
    static TouchInputHandler* INSTANCE() { return instance_.Get(); }
    /// The shared manager, created on first access from the live handler's `Settings` (from the
    /// default settings, with a warning, when no handler exists yet).
    static TouchManager& TOUCH_MANAGER();
    /// Drops the shared manager so that the next access creates it again (tests, framework restart).
    static void ReleaseTouchManager();

    /// Desktop only: whether `SetCursorMode` locks and frees the mouse cursor.
    static inline bool USE_CURSOR_MODE = false;
    /// Locks the mouse cursor for `NAV3D` and frees it for `MENU`, when `USE_CURSOR_MODE` is on.
    static void SetCursorMode(CursorMode mode);
    /// The lock state the window should apply to the mouse cursor.
    static bool CursorLocked() { return cursorLocked_; }

    TouchManagerSettings Settings;
    /// Switch input on as soon as the handler is created.
    bool autoEnabledOnStart = false;

    bool IsInputActive() const { return isInputActive_; }
    /// Cancels a pending delayed activation, then switches input on or off.
    void SetActive(bool value);
    /// Cancels a pending delayed activation, then switches input after `delay` seconds of scaled time.
    void SetActiveWithDelay(bool value, float delay);
    /// Cancels a pending delayed activation and switches input on.
    virtual void Initialise();
    virtual void ResetControls() {}
    bool PlayerControllerReady() const { return true; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CancelDelayedActivation();

    static inline engine::Ref<TouchInputHandler> instance_;
    static inline std::unique_ptr<TouchManager> touchManager;
    static inline bool cursorLocked_ = false;

    bool isInputActive_ = false;
    engine::RoutineHandle delayedActivation_;
};

}  // namespace TarvoTools::TouchInput
