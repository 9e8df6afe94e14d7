#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "tarvo-tools/touch-input/FingerTouch.h"
#include "tarvo-tools/touch-input/TouchEvent.h"
#include "tarvo-tools/touch-input/TouchManager.h"
#include "tarvo-tools/touch-input/joystick/DeadZoneTypes.h"
#include "tarvo-tools/touch-input/joystick/DirectionTypes.h"
#include "tarvo-tools/touch-input/joystick/JoystickInput.h"
#include "tarvo-tools/touch-input/joystick/JoystickTap.h"
#include "tarvo-tools/touch-input/joystick/JoystickTypes.h"

namespace TarvoTools::TouchInput::Joystick {

class Skin;

/// An on-screen stick driven by one finger through the shared touch manager. The base is where the
/// stick rests and the knob where the finger is; the input is the knob's offset from the base in
/// units of the movement circle, whose radius is given in centimetres so the stick feels the same
/// on every screen. Positions are screen pixels, origin bottom-left. While a finger holds it, the
/// input is reported every frame through `OnInput`; the first `Skin` under it shows it.
class VirtualJoystick : public engine::Behaviour {
public:
    static constexpr float fallbackDpi = 160.0f;
    static constexpr float inchToCm = 2.54f;

    /// Density the joysticks measure centimetres with, read from the screen at each activation.
    static float Dpi() { return dpi; }
    static float PxPerCm() { return pxPerCm; }

    bool activeAtStart = true;
    /// Radius of the movement circle, in centimetres of screen.
    float movementRadius = 1.0f;
    JoystickTypes joystickType = JoystickTypes::Default;
    /// Seconds the base takes to catch up with the finger in `Follow`.
    float followSmoothTime = 0.1f;
    /// Centimetres around the circle that still catch a touch in `Fixed`.
    float fixedExtraRadius = 0.0f;
    DirectionTypes directionType = DirectionTypes::Both;
    DeadZoneTypes deadZoneType = DeadZoneTypes::None;
    /// Dead-zone radius as a fraction of the movement circle.
    float deadZoneRadius = 0.1f;

    /// Raised every frame the held input counts (see `deadZoneType`).
    TouchEvent<const JoystickInput&> OnInput;
    /// Raised for every tap while the joystick is active.
    TouchEvent<const JoystickTap&> OnTap;

    /// Starts listening to touches and shows the skin; ignored when already active unless forced.
    void Activate(bool force = false);
    /// Stops listening, lets go of the finger and puts the stick at rest; ignored when already
    /// inactive unless forced.
    void Deactivate(bool force = false);
    void SetJoystickType(JoystickTypes type) { joystickType = type; }
    void SetDirectionType(DirectionTypes type) { directionType = type; }
    void SetDeadZoneType(DeadZoneTypes type) { deadZoneType = type; }

    bool IsActivated() const { return isActivated; }
    bool IsFingerOnScreen() const { return isFingerOnScreen; }
    /// The base, in screen pixels.
    engine::Vector2 StartPosition() const { return startPosition; }
    /// The knob, in screen pixels.
    engine::Vector2 CurrentPosition() const { return currentPosition; }
    /// The finger's movement in this frame, in pixels.
    engine::Vector2 DeltaFingerPosition() const { return deltaFingerPosition; }
    /// The input, at most 1 long.
    engine::Vector2 Input() const { return input; }
    /// The input before it was limited to the circle.
    engine::Vector2 InputRaw() const { return inputRaw; }
    /// The finger's movement in this frame, in units of the circle's radius.
    engine::Vector2 InputDelta() const { return inputDelta; }
    engine::Vector2 InputNormalized() const { return inputNormalized; }
    float InputMagnitude() const { return inputMagnitude; }
    /// Whether the input has left the dead zone, so that it is reported.
    bool InputIsMinValid() const { return inputIsMinValid; }
    engine::Vector2 FollowVelocity() const { return followVelocity; }
    /// Where the stick rests: the skin's root element, or the joystick itself without a skin.
    engine::Vector2 ReferencePosition() const { return referencePosition; }
    bool ReferencePositionRead() const { return referencePositionRead; }
    /// The skin found under the joystick when it was created, or nullptr.
    Skin* skin() const { return skin_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTouchDown(const FingerTouch& finger);
    void OnTouchHeld(const FingerTouch& finger);
    void OnTouchUp(const FingerTouch& finger);
    void OnFingerTap(const FingerTouch& finger);

    /// Reads the rest position from the skin (or the joystick) and puts base and knob there.
    void ReadReferencePosition();
    /// Reads the rest position once after each activation.
    void EnsureReferencePosition();
    /// The circle's radius in pixels.
    float RadiusPixels() const { return pxPerCm * movementRadius; }
    void ComputeInput();
    void UpdateMinValid();
    void ClearInput();
    /// The manager's events the joystick listens to while active: tap, down, held, up.
    static std::array<TouchMoveAction*, 4> ListenedEvents(TouchManager& manager);
    void Subscribe();
    void Unsubscribe();

    static inline float dpi = fallbackDpi;
    static inline float pxPerCm = fallbackDpi / inchToCm;

    bool isActivated = false;
    bool isFingerOnScreen = false;
    engine::Vector2 startPosition;
    engine::Vector2 currentPosition;
    engine::Vector2 deltaFingerPosition;
    engine::Vector2 input;
    engine::Vector2 inputRaw;
    engine::Vector2 inputDelta;
    engine::Vector2 inputNormalized;
    float inputMagnitude = 0.0f;
    bool inputIsMinValid = false;
    engine::Vector2 followVelocity;
    engine::Vector2 referencePosition;
    bool referencePositionRead = false;

    /// The finger holding the stick; other fingers neither move nor release it.
    int fingerId_ = -1;
    engine::Ref<Skin> skin_;
    /// Tokens of the subscriptions to the events of `ListenedEvents`, in that order.
    std::array<TouchMoveAction::Token, 4> subscriptions_{};
    bool subscribed_ = false;
};

}  // namespace TarvoTools::TouchInput::Joystick
