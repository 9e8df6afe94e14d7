/*
 * Turns the touches of one finger into stick input. While active, the joystick is subscribed to
 * the touch manager, whose events only record the finger, the base and the knob; Update then
 * computes the input from them, raises OnInput and lets the skin draw the result. Activate must
 * come first, since it sets the density and subscribes, and Deactivate or destruction undoes the
 * subscription. The density is static and so shared by all joysticks.
 */
#include "tarvo-tools/touch-input/joystick/VirtualJoystick.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"
#include "tarvo-tools/touch-input/joystick/Skin.h"

namespace TarvoTools::TouchInput::Joystick {

namespace {

/// Closer than this, in pixels, the knob counts as resting on the base.
constexpr float kRestingDistance = 1e-5f;

// Dropping z leaves a world position that is compared directly with finger pixels, so the stick
// expects UI whose world units are screen pixels.
engine::Vector2 Planar(const engine::Vector3& v) { return {v.x, v.y}; }

}  // namespace

void VirtualJoystick::Awake() {
    skin_ = GetComponentInChildren<Skin>(true);
    if (Skin* found = skin_.Get()) found->Initialize(this);
}

void VirtualJoystick::Start() {
    // Forced, so that the whole activation runs even if Activate was already called before Start;
    // Subscribe ignores the repeat.
    if (activeAtStart) Activate(true);
}

// The subscribed handlers capture this object's raw pointer, so they must be removed before it
// goes away.
void VirtualJoystick::OnDestroy() { Unsubscribe(); }

void VirtualJoystick::Activate(bool force) {
    if (isActivated && !force) return;
    isActivated = true;
    // The rest position is read again at the next touch or Update, whichever comes first.
    referencePositionRead = false;
    const float reported = engine::Screen::dpi();
    // A density that is zero, negative, infinite or NaN would spoil every distance, so 160 dpi
    // stands in, about 63 pixels per centimetre.
    dpi = (std::isfinite(reported) && reported > 0.0f) ? reported : fallbackDpi;
    pxPerCm = dpi / inchToCm;
    // The negated test also catches a NaN radius. Activation still goes on; Update keeps the input
    // at zero while the radius is not positive.
    if (!(RadiusPixels() > 0.0f))
        engine::Log::Error(engine::Log::Format(
            "VirtualJoystick on \"{0}\": movementRadius must be positive, got {1}; the stick gives no input",
            name(), movementRadius));
    // The skin sizes itself from PxPerCm here, so the density has to be set by now.
    if (Skin* s = skin_.Get()) s->OnActivate();
    Subscribe();
}

void VirtualJoystick::Deactivate(bool force) {
    if (!isActivated && !force) return;
    isActivated = false;
    isFingerOnScreen = false;
    fingerId_ = -1;
    // Read afresh even if already known, so the stick returns to where its rest element is now,
    // before the skin hears of the deactivation.
    ReadReferencePosition();
    if (Skin* s = skin_.Get()) s->OnDeactivate();
    Unsubscribe();
}

std::array<TouchMoveAction*, 4> VirtualJoystick::ListenedEvents(TouchManager& manager) {
    return {&manager.OnTap, &manager.OnTouchDown, &manager.OnTouchHeld, &manager.OnTouchUp};
}

void VirtualJoystick::Subscribe() {
    if (subscribed_) return;
    // The order must match ListenedEvents, because handler, event and token are paired by index.
    static constexpr void (VirtualJoystick::*handlers[])(const FingerTouch&) = {
        &VirtualJoystick::OnFingerTap, &VirtualJoystick::OnTouchDown, &VirtualJoystick::OnTouchHeld,
        &VirtualJoystick::OnTouchUp};
    const auto events = ListenedEvents(TouchInputHandler::TOUCH_MANAGER());
    for (std::size_t i = 0; i < events.size(); ++i)
        subscriptions_[i] = events[i]->Add([this, handler = handlers[i]](const FingerTouch& f) { (this->*handler)(f); });
    subscribed_ = true;
}

void VirtualJoystick::Unsubscribe() {
    if (!subscribed_) return;
    const auto events = ListenedEvents(TouchInputHandler::TOUCH_MANAGER());
    for (std::size_t i = 0; i < events.size(); ++i) events[i]->Remove(subscriptions_[i]);
    subscribed_ = false;
}

void VirtualJoystick::ReadReferencePosition() {
    Skin* s = skin_.Get();
    const engine::Transform* rest = s ? s->InitialPosition() : nullptr;
    referencePosition = Planar(rest ? rest->position() : transform().position());
    referencePositionRead = true;
    startPosition = referencePosition;
    currentPosition = referencePosition;
}

void VirtualJoystick::EnsureReferencePosition() {
    if (!referencePositionRead) ReadReferencePosition();
}

void VirtualJoystick::OnTouchDown(const FingerTouch& finger) {
    // The finger id is checked again in the held and release handlers, so only the finger accepted
    // here can move or free the stick.
    if (isFingerOnScreen) return;  // a second finger does not take over the stick
    // The rest position must be known before the touch is placed, even in the first frame.
    EnsureReferencePosition();
    if (joystickType == JoystickTypes::Fixed) {
        // With a 1 cm circle, 0.5 cm extra and 63 pixels per centimetre, touches up to about 94
        // pixels from the rest position are taken. A rejected touch leaves no finger recorded, so
        // its later events are ignored too.
        const float distanceCm = engine::Vector2::Distance(finger.current, referencePosition) / pxPerCm;
        if (distanceCm > movementRadius + fixedExtraRadius) return;
    } else {
        startPosition = finger.current;
    }
    currentPosition = finger.current;
    isFingerOnScreen = true;
    fingerId_ = finger.id;
    deltaFingerPosition = engine::Vector2::zero();
    if (Skin* s = skin_.Get()) s->OnDown();
}

void VirtualJoystick::OnTouchHeld(const FingerTouch& finger) {
    if (!isFingerOnScreen || finger.id != fingerId_) return;
    currentPosition = finger.current;
    deltaFingerPosition = finger.delta();
}

void VirtualJoystick::OnTouchUp(const FingerTouch& finger) {
    if (!isFingerOnScreen || finger.id != fingerId_) return;
    isFingerOnScreen = false;
    fingerId_ = -1;
    if (joystickType == JoystickTypes::Reset) {
        startPosition = referencePosition;
        currentPosition = referencePosition;
    } else {
        // The knob returns to the base, which stays where the touch or the following left it.
        currentPosition = startPosition;
    }
    if (Skin* s = skin_.Get()) s->OnUp();
}

// Taps are passed on without checking the finger or its distance from the base, so even a tap that
// Fixed would not catch is reported.
void VirtualJoystick::OnFingerTap(const FingerTouch& finger) { OnTap.Invoke(JoystickTap{finger.current}); }

void VirtualJoystick::Update() {
    if (isActivated) EnsureReferencePosition();
    // The radius test also protects the divisions in ComputeInput.
    if (isFingerOnScreen && RadiusPixels() > 0.0f) {
        ComputeInput();
        UpdateMinValid();
        if (inputIsMinValid) OnInput.Invoke(JoystickInput{input, inputNormalized, inputMagnitude});
    } else {
        ClearInput();
    }
    // Called after OnInput and also without a finger or while inactive, so the skin sees this
    // frame's final positions.
    if (Skin* s = skin_.Get()) s->OnUpdate();
}

void VirtualJoystick::ComputeInput() {
    // The lock moves the knob itself, not just the input, so the skin draws it on the line; the
    // next held event brings the raw finger position back.
    if (directionType == DirectionTypes::Vertical) currentPosition.x = startPosition.x;
    else if (directionType == DirectionTypes::Horizontal) currentPosition.y = startPosition.y;

    const float radius = RadiusPixels();
    const engine::Vector2 offset = currentPosition - startPosition;
    if (offset.magnitude() >= kRestingDistance) input = offset / radius;
    inputRaw = input;
    inputDelta = deltaFingerPosition / radius;
    inputMagnitude = input.magnitude();
    // At zero length there is no direction, and dividing would give NaN.
    inputNormalized = inputMagnitude > 0.0f ? input / inputMagnitude : engine::Vector2::zero();

    // Raw input keeps its full length. With a radius of 63 and an offset of (126, 0), inputRaw is
    // (2, 0) while input becomes (1, 0) with magnitude 1.
    if (inputMagnitude > 1.0f) {
        input = inputNormalized;
        inputMagnitude = 1.0f;
        if (joystickType == JoystickTypes::Follow) {
            // The base heads for the point one radius behind the finger: in that example 63 pixels
            // along x, where the finger is back on the circle's edge. followVelocity carries the
            // motion from frame to frame.
            startPosition = engine::Vector2::SmoothDamp(startPosition, currentPosition - inputNormalized * radius,
                                                        followVelocity, followSmoothTime, engine::Time::deltaTime());
        } else {
            // The other types keep the base still and pull the knob back to the edge, here from
            // 126 to 63 pixels.
            currentPosition = startPosition + inputNormalized * radius;
        }
    } else {
        // Back inside the circle the base stops, and the next pull starts without leftover speed.
        followVelocity = engine::Vector2::zero();
    }
}

void VirtualJoystick::UpdateMinValid() {
    // For magnitudes 0.05, 0.2, 0.05 and a dead zone of 0.1, Every gives no, yes, no and First
    // gives no, yes, yes. None ignores the radius and gives yes from the start. The comparison is
    // strict, so exactly 0.1 does not count.
    switch (deadZoneType) {
        case DeadZoneTypes::Every: inputIsMinValid = inputMagnitude > deadZoneRadius; break;
        case DeadZoneTypes::First: inputIsMinValid = inputIsMinValid || inputMagnitude > deadZoneRadius; break;
        case DeadZoneTypes::None: inputIsMinValid = inputIsMinValid || inputMagnitude > 0.0f; break;
    }
}

void VirtualJoystick::ClearInput() {
    input = inputRaw = inputDelta = inputNormalized = engine::Vector2::zero();
    inputMagnitude = 0.0f;
    // Ends the latch of First and None, so the next touch has to qualify again.
    inputIsMinValid = false;
}

}  // namespace TarvoTools::TouchInput::Joystick

ENGINE_REGISTER_TYPE(TarvoTools::TouchInput::Joystick::VirtualJoystick) {
    using TarvoTools::TouchInput::Joystick::DeadZoneTypes;
    using TarvoTools::TouchInput::Joystick::DirectionTypes;
    using TarvoTools::TouchInput::Joystick::JoystickTypes;
    using Joystick = TarvoTools::TouchInput::Joystick::VirtualJoystick;
    type.Base<engine::Behaviour>();
    // Only the tuning is registered; the touch state and the computed input are not.
    type.Field("activeAtStart", &Joystick::activeAtStart);
    type.Field("movementRadius", &Joystick::movementRadius);
    type.Enum("joystickType", &Joystick::joystickType,
              {{"Default", JoystickTypes::Default}, {"Follow", JoystickTypes::Follow},
               {"Fixed", JoystickTypes::Fixed}, {"Reset", JoystickTypes::Reset}});
    type.Field("followSmoothTime", &Joystick::followSmoothTime);
    type.Field("fixedExtraRadius", &Joystick::fixedExtraRadius);
    type.Enum("directionType", &Joystick::directionType,
              {{"Both", DirectionTypes::Both}, {"Horizontal", DirectionTypes::Horizontal},
               {"Vertical", DirectionTypes::Vertical}});
    type.Enum("deadZoneType", &Joystick::deadZoneType,
              {{"None", DeadZoneTypes::None}, {"First", DeadZoneTypes::First}, {"Every", DeadZoneTypes::Every}});
    type.Field("deadZoneRadius", &Joystick::deadZoneRadius);
}
