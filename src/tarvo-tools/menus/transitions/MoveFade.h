#pragma once
#include "engine/math/Vector2.h"
#include "tarvo-tools/menus/transitions/PoseFade.h"

namespace TarvoTools::Menus::Transitions {

/// Slides the menu's body from `moveFrom` to `moveTo`, both in body sizes (width, height) from its
/// rest position, while it fades: (1, 0) starts one body-width to the right.
class MoveFade : public PoseFade {
public:
    engine::Vector2 moveFrom{1.0f, 0.0f};
    engine::Vector2 moveTo{0.0f, 0.0f};
    engine::Ease moveEase = engine::Ease::Linear;

protected:
    void AppendPose(engine::Sequence& sequence, engine::RectTransform& rect) override;
    void SetPoseFrom(engine::RectTransform& rect) override;
    void SetPoseTo(engine::RectTransform& rect) override;
};

}  // namespace TarvoTools::Menus::Transitions
