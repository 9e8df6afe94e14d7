#pragma once
#include <optional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "tarvo-tools/touch-input/FingerTouch.h"
#include "tarvo-tools/touch-input/TouchEvent.h"
#include "tarvo-tools/touch-input/TouchManagerSettings.h"
#include "tarvo-tools/touch-input/TouchMoveType.h"
#include "tarvo-tools/touch-input/TouchState.h"

namespace TarvoTools::TouchInput {

using TouchMoveEvent = TouchEvent<TouchMoveType>;
using TouchMoveAction = TouchEvent<const FingerTouch&>;
using TwoFingerAction = TouchEvent<float>;

/// Turns the engine's per-frame touch list into finger records and touch events: down, held, up,
/// up with or without a drag, tap, swipe direction, pinch and turn. One per application, driven once
/// a frame by `TouchInputHandler`.
class TouchManager {
public:
    /// Computes the zone from the screen size of this moment and sizes one slot per finger.
    explicit TouchManager(const TouchManagerSettings& settings);

    TouchManagerSettings settings;

    TouchMoveEvent OnMove;
    TouchMoveAction OnTouchDown;
    /// Every frame a finger stays down after its touch down.
    TouchMoveAction OnTouchHeld;
    TouchMoveAction OnTouchUp;
    TouchMoveAction OnTouchUpNoDrag;
    TouchMoveAction OnTouchUpAfterDrag;
    TouchMoveAction OnTap;
    TwoFingerAction OnPinchHeld;
    TwoFingerAction OnTurnHeld;

    /// One frame of processing of the engine's touch list.
    void UpdateTouch();

    /// Sets the zone from fractions of the screen size.
    void SetRectZone(const engine::Rect& rectZone);
    /// Whether a touch at `pos` is taken: always without a zone, else inside (or, inverted, outside) it.
    bool IsTouchInRectZone(engine::Vector2 pos) const;
    /// Swipe thresholds from a sensitivity in 0..1: the higher, the slower a swipe may be.
    void SetSensitivity(float s);
    void ActivateMoveTypes();
    void DeactivateMoveTypes();

    /// Whether the mouse pointer (finger 0) is over an interactive user-interface element.
    static bool IsPointerOverUI();

    void OnPinch(float distance) { OnPinchHeld.Invoke(distance); }
    void OnTurn(float angle) { OnTurnHeld.Invoke(angle); }

    const engine::Rect& InputRect() const { return inputRect_; }
    TouchState CurrentTouchState() const { return currentTouchState_; }
    TouchMoveType LastMoveType() const { return lastMoveType_; }
    /// Swipe speed thresholds in pixels per second, horizontal and vertical.
    engine::Vector2 MoveTypeTresholds() const { return moveTypeTresholds_; }
    void SetMoveTypeTresholds(engine::Vector2 tresholds) { moveTypeTresholds_ = tresholds; }

    /// The record of a finger that is down, or nullptr for an empty or unknown slot.
    const FingerTouch* Finger(int id) const;
    /// Whether a displacement of `diff` pixels is a drag: more than `dragTreshold` of the screen's
    /// width horizontally or of its height vertically.
    bool IsDrag(engine::Vector2 diff) const;

private:
    void DetectTouchState();
    void UpdateTwoFingers();
    void UpdateSingleTouches();
    /// False when this frame's processing stops at this touch.
    bool HandleTouch(const engine::Touch& touch);
    void Held(FingerTouch& finger);
    void Release(const FingerTouch& finger);
    bool ValidSlot(int id) const { return id >= 0 && id < static_cast<int>(currentFinger.size()); }

    engine::Rect inputRect_;
    TouchState currentTouchState_ = TouchState::NONE;
    bool oneMoveTypePerTouch = false;
    TouchMoveType lastMoveType_ = TouchMoveType::None;
    engine::Vector2 moveTypeTresholds_;
    std::vector<engine::Vector2> previousPos;
    std::vector<std::optional<FingerTouch>> currentFinger;
};

}  // namespace TarvoTools::TouchInput
