#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/signals/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tarvo-tools/quill-manager/RewardedButton.h"
#include "tarvo-tools/quill-manager/RotationDirections.h"

namespace TarvoTools::QuillManager {

/// A rewarded button that shows whether a video is ready: the icon swaps sprites, the button is
/// pressable only with a video, and while none is ready the icon can tick round like a loading
/// spinner. An optional fill image counts the offer down.
class RewardedButtonSwitchSprite : public RewardedButton {
public:
    engine::Ref<engine::Button> button;
    /// The icon.
    engine::Ref<engine::Image> image;
    /// Icon sprite names, as `engine::Image::sprite` takes them.
    std::string spriteVideoAvailable;
    std::string spriteVideoNotAvailable;
    /// Spin the icon while no video is available.
    bool rotateVideoNotAvailable = false;
    /// The running spin, inactive when none.
    engine::Tween rotateTweener;
    /// Seconds per full turn.
    float rotateSpeed = 1.0f;
    /// Discrete angles per turn.
    std::int32_t rotateStep = 8;
    RotationDirections rotationDirection = RotationDirections::Right;
    /// The fill image counting the offer down.
    engine::Ref<engine::Image> imageProgression;
    /// Start the countdown whenever the button is enabled.
    bool autoProgression = false;
    float autoProgressionDuration = 3.0f;
    engine::Tween progressionTween;
    /// The countdown is visible.
    bool showProgression = false;
    /// Raised when a countdown runs out (not when it is stopped), so content can withdraw the offer.
    engine::Event<> OnProgressionEnd;

    /// Shows the countdown image and empties its fill linearly from 1 to 0 over `_duration` seconds.
    void StartProgression(float _duration);
    /// Freezes the countdown where it stands, without raising `OnProgressionEnd`: the player took
    /// the offer, so it no longer runs out.
    void StopProgression() { progressionTween.Kill(); }

    void OnRewardedVideoAvailable() override;
    void OnRewardedVideoNotAvailable() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The icon's angle about the screen axis, in whole steps of `360 / rotateStep` degrees.
    void SetSteppedAngle(float degrees);
    void StopSpin();

    float spinAngle = 0.0f;
};

}  // namespace TarvoTools::QuillManager
