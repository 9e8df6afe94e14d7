#pragma once
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/touch-input/joystick/Skin.h"

namespace TarvoTools::TouchInput::Joystick::Skins {

/// What the `Default` and `Stretchy` skins share: a root that marks the rest position, a ring and a
/// knob sized from the movement circle at activation, and one opacity group faded in while a finger
/// holds a `Default` or `Follow` joystick (the other types stay visible while active).
class StickSkin : public Skin {
public:
    /// Knob size as a fraction of the ring's.
    float stickFactorRadius = 0.5f;
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    engine::Ref<engine::RectTransform> rootRectTransfrom;
    engine::Ref<engine::RectTransform> centerRectTransfrom;
    engine::Ref<engine::RectTransform> stickRectTransfrom;
    /// Seconds of the fade in at touch down and out at release.
    float displayAnimationDuration = 0.1f;

    void Awake() override;
    void OnDestroy() override;
    void OnInitialize() override;
    void OnActivate() override;
    void OnDown() override;
    void OnUp() override;
    void OnDeactivate() override;
    /// Puts the ring on the base, then lets the skin place its knob.
    void OnUpdate() final;
    engine::Transform* InitialPosition() const override { return rootRectTransfrom.Get(); }

protected:
    /// Sizes ring and knob for a circle of `diameter` screen pixels expressed in the ring's units.
    virtual void ApplySizes(float diameter) = 0;
    /// Places the knob for this frame's state of `joystick`.
    virtual void UpdateKnob(const VirtualJoystick& joystick) = 0;
    /// Sizes ring and knob for the joystick's circle now; nothing without a joystick or a ring.
    void Resize();
    /// Moves `element` to a screen position, keeping its depth.
    static void Place(engine::RectTransform* element, engine::Vector2 screenPosition);
    static void SetSquareSize(engine::RectTransform* element, float size);

private:
    /// Whether the skin shows only while a finger holds the joystick.
    bool ShowsOnlyWhileHeld() const;
    void SetAlpha(float alpha);
    void FadeTo(float alpha);

    engine::Tween fade_;
};

}  // namespace TarvoTools::TouchInput::Joystick::Skins
