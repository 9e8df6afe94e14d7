#pragma once
#include "engine/core/RectTransform.h"
#include "tarvo-tools/menus/transitions/Fade.h"

namespace TarvoTools::Menus::Transitions {

/// A transition that poses the body's rectangle (moves or scales it) over `duration` while the
/// body fades over a part of that time: from `duration` × `fadeDelay`, for `duration` ×
/// `fadeDuration`.
class PoseFade : public Fade {
public:
    /// Length of the fade, as a fraction of `duration`.
    float fadeDuration = 0.5f;
    /// Start of the fade, as a fraction of `duration`.
    float fadeDelay = 0.0f;

    void Play(Menu& menu, std::function<void()> callback = {}) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

protected:
    /// Puts `rect` in the start pose now and appends the tween to the end pose over `duration`.
    virtual void AppendPose(engine::Sequence& sequence, engine::RectTransform& rect) = 0;
    virtual void SetPoseFrom(engine::RectTransform& rect) = 0;
    virtual void SetPoseTo(engine::RectTransform& rect) = 0;
};

}  // namespace TarvoTools::Menus::Transitions
