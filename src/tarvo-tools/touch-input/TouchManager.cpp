/*
 * Turns the engine's touch list into finger records and raises the touch events from them. Each
 * update settles whether one or two fingers are in play, then either walks the touches one by one
 * or measures pinch and turn. In the one-by-one path a finger's identifier is its slot in both the
 * record list and the previous-position list, so the two must stay the same size. A record lives
 * from an accepted touch down to its release, and swipes, drags and taps are all judged from it.
 */
#include "tarvo-tools/touch-input/TouchManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "tarvo-tools/touch-input/PinchDetector.h"
#include "tarvo-tools/touch-input/PointerOverUI.h"

namespace TarvoTools::TouchInput {

namespace {

// A count of zero, given or substituted here, leaves no valid slot, so single touches are ignored.
std::size_t SlotCount(int maxSimultaneousTouch) {
    if (maxSimultaneousTouch >= 0) return static_cast<std::size_t>(maxSimultaneousTouch);
    engine::Log::Error(engine::Log::Format(
        "TouchManagerSettings.MaxSimultaneousTouch is {0}: it must not be negative; no touch is handled",
        maxSimultaneousTouch));
    return 0;
}

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

TouchManager::TouchManager(const TouchManagerSettings& inSettings) : settings(inSettings) {
    SetRectZone(settings.touchRectArea);
    // Slots are sized once; changing `settings.MaxSimultaneousTouch` afterwards does not add or
    // remove any.
    const std::size_t slots = SlotCount(settings.MaxSimultaneousTouch);
    previousPos.assign(slots, engine::Vector2::zero());
    currentFinger.assign(slots, std::nullopt);
}

void TouchManager::SetRectZone(const engine::Rect& rectZone) {
    const engine::Vector2 screen = ScreenSize();
    // On a 1920x1080 screen the fractions (0.5, 0, 0.5, 1) become the pixel rectangle (960, 0,
    // 960, 1080). The result is fixed until the next call, so a new screen size needs another one.
    inputRect_ = engine::Rect(rectZone.x * screen.x, rectZone.y * screen.y, rectZone.width * screen.x,
                              rectZone.height * screen.y);
}

bool TouchManager::IsTouchInRectZone(engine::Vector2 pos) const {
    if (!settings.useRectZone) return true;
    return inputRect_.Contains(pos) != settings.touchZoneInverse;
}

void TouchManager::SetSensitivity(float s) {
    // On a 1920x1080 screen a sensitivity of 0.5 gives thresholds of 960 and 540 pixels per
    // second; 1 gives zero, so the slightest movement is a swipe.
    moveTypeTresholds_ = ScreenSize() * (1.0f - engine::Mathf::Clamp01(s));
}

void TouchManager::ActivateMoveTypes() {
    settings.useMoveType = true;
    SetSensitivity(settings.moveTypeSensitivity);
}

void TouchManager::DeactivateMoveTypes() { settings.useMoveType = false; }

bool TouchManager::IsPointerOverUI() { return IsFingerOverUI(0); }

const FingerTouch* TouchManager::Finger(int id) const {
    if (!ValidSlot(id) || !currentFinger[static_cast<std::size_t>(id)]) return nullptr;
    return &*currentFinger[static_cast<std::size_t>(id)];
}

void TouchManager::UpdateTouch() {
    // The double state is held rather than counted anew, so the frame in which one of two fingers
    // lifts still belongs to the two-finger path; the remaining finger is treated as single from
    // the next frame.
    if (currentTouchState_ != TouchState::DOUBLE) DetectTouchState();
    if (currentTouchState_ == TouchState::SINGLE || settings.overrideDoubleTouchMode)
        UpdateSingleTouches();
    else
        UpdateTwoFingers();
}

void TouchManager::DetectTouchState() {
    const int count = engine::Input::touchCount();
    currentTouchState_ = count >= 2 ? TouchState::DOUBLE : count == 1 ? TouchState::SINGLE : TouchState::NONE;
}

void TouchManager::UpdateTwoFingers() {
    if (currentTouchState_ != TouchState::DOUBLE) return;
    if (settings.useTwoFingerTouch) {
        PinchDetector::Calculate();
        // A delta of exactly zero means nothing was measured, so listeners are not called in still
        // frames.
        if (PinchDetector::pinchDistanceDelta != 0.0f) OnPinch(PinchDetector::pinchDistanceDelta);
        if (PinchDetector::turnAngleDelta != 0.0f) OnTurn(PinchDetector::turnAngleDelta);
    }
    if (engine::Input::touchCount() <= 1) currentTouchState_ = TouchState::NONE;
}

void TouchManager::UpdateSingleTouches() {
    // This bounds the entries read from the list; `HandleTouch` separately checks that each
    // finger's identifier has a slot.
    const int count = std::min(static_cast<int>(currentFinger.size()), engine::Input::touchCount());
    for (int i = 0; i < count; ++i)
        if (!HandleTouch(engine::Input::GetTouch(i))) return;
}

bool TouchManager::HandleTouch(const engine::Touch& touch) {
    if (!ValidSlot(touch.fingerId)) return true;
    const auto slot = static_cast<std::size_t>(touch.fingerId);
    std::optional<FingerTouch>& record = currentFinger[slot];

    switch (touch.phase) {
    case engine::TouchPhase::Began:
        if (!IsTouchInRectZone(touch.position)) return false;
        record = FingerTouch{touch.fingerId, touch.position, touch.position, touch.position, 0.0f,
                             IsFingerOverUI(touch.fingerId)};
        OnTouchDown.Invoke(*record);
        oneMoveTypePerTouch = true;
        break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        if (!IsTouchInRectZone(touch.position)) return false;
        // A finger that went down outside the zone, or while input was off, has no record to follow.
        if (record) {
            record->current = touch.position;
            // `previousPos` still holds the position stored at the end of the last handled frame:
            // with x at 100 then and 112 now, `delta()` gives 12.
            record->previous = previousPos[slot];
            record->isOverUI = IsFingerOverUI(touch.fingerId);
            record->holdDuration += engine::Time::deltaTime();
            Held(*record);
        }
        break;
    case engine::TouchPhase::Ended:
        // The zone is not tested here, so a finger that slid out of it still gets its release
        // events. The record is cleared only after the listeners, which receive a reference to it,
        // have run.
        if (record) {
            Release(*record);
            record.reset();
        }
        // Makes the next update count the fingers afresh, even after the double state.
        currentTouchState_ = TouchState::NONE;
        break;
    case engine::TouchPhase::Canceled:
        break;
    }
    previousPos[slot] = touch.position;
    return true;
}

void TouchManager::Held(FingerTouch& finger) {
    OnTouchHeld.Invoke(finger);
    const float frameTime = engine::Time::deltaTime();
    // With time stopped no speed can be measured: swipes wait for time to run again.
    if (!settings.useMoveType || !oneMoveTypePerTouch || frameTime <= 0.0f) return;

    const engine::Vector2 speed = finger.delta() / frameTime;
    TouchMoveType direction = TouchMoveType::None;
    // The horizontal axis is tested first and wins when both exceed their thresholds. With a
    // threshold of 960, moving 20 pixels right in 0.02 seconds is 1000 pixels per second and
    // reports `Right`.
    if (std::fabs(speed.x) > moveTypeTresholds_.x)
        direction = speed.x < 0.0f ? TouchMoveType::Left : TouchMoveType::Right;
    else if (std::fabs(speed.y) > moveTypeTresholds_.y)
        direction = speed.y < 0.0f ? TouchMoveType::Down : TouchMoveType::Up;
    if (direction == TouchMoveType::None) return;

    // Listeners run before `lastMoveType_` is updated, so `LastMoveType()` still gives them the
    // preceding swipe.
    OnMove.Invoke(direction);
    lastMoveType_ = direction;
    oneMoveTypePerTouch = false;
}

bool TouchManager::IsDrag(engine::Vector2 diff) const {
    // With a threshold of 0.1 on a 1920x1080 screen, a drag needs more than 192 pixels sideways or
    // more than 108 up or down.
    const engine::Vector2 threshold = ScreenSize() * settings.dragTreshold;
    return std::fabs(diff.x) > threshold.x || std::fabs(diff.y) > threshold.y;
}

// Listeners hear the drag verdict first, then the tap, then the general release. The tap depends
// on hold time alone, so a quick drag can raise both `OnTouchUpAfterDrag` and `OnTap`. With the
// drag restriction off, each release counts as one without a drag.
void TouchManager::Release(const FingerTouch& finger) {
    if (settings.useDragRestriction && IsDrag(finger.diff()))
        OnTouchUpAfterDrag.Invoke(finger);
    else
        OnTouchUpNoDrag.Invoke(finger);
    if (finger.holdDuration <= settings.TapTreshold) OnTap.Invoke(finger);
    OnTouchUp.Invoke(finger);
}

}  // namespace TarvoTools::TouchInput
