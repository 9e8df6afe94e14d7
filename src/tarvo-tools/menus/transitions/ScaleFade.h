#pragma once
#include "tarvo-tools/menus/transitions/PoseFade.h"

namespace TarvoTools::Menus::Transitions {

/// Scales the menu's body uniformly from `scaleFrom` to `scaleTo` while it fades.
class ScaleFade : public PoseFade {
public:
    float scaleFrom = 0.0f;
    float scaleTo = 1.0f;
    engine::Ease scaleEase = engine::Ease::OutBack;

protected:
    void AppendPose(engine::Sequence& sequence, engine::RectTransform& rect) override;
    void SetPoseFrom(engine::RectTransform& rect) override;
    void SetPoseTo(engine::RectTransform& rect) override;
};

}  // namespace TarvoTools::Menus::Transitions
