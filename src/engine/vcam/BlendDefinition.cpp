/*
 * Turns a blend style and a progress into the weight of the incoming camera, handing the easing
 * styles to the tween curves. Evaluate works on normalised progress and knows no seconds. The
 * length comes from duration(), whose 0 tells CameraSwitcher::SwitchTo to switch without a blend.
 */
#include "engine/vcam/BlendDefinition.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"
#include "engine/vcam/BlendStyleField.h"

namespace engine::vcam {

// Testing !(time > 0) instead of time <= 0 makes a NaN time count as 0 too.
float BlendDefinition::duration() const { return style == BlendStyle::Cut || !(time > 0.0f) ? 0.0f : time; }

float BlendDefinition::Evaluate(float progress) const {
    const float t = Mathf::Clamp01(progress);
    switch (style) {
    case BlendStyle::Cut: return 1.0f;
    // Qualified because the member Evaluate hides the free function of that name.
    case BlendStyle::EaseInOut: return engine::Evaluate(Ease::InOutSine, t);
    case BlendStyle::EaseIn: return engine::Evaluate(Ease::InQuad, t);
    case BlendStyle::EaseOut: return engine::Evaluate(Ease::OutQuad, t);
    case BlendStyle::HardIn: return engine::Evaluate(Ease::InCubic, t);
    case BlendStyle::HardOut: return engine::Evaluate(Ease::OutCubic, t);
    case BlendStyle::Linear: return t;
    case BlendStyle::Custom: return customCurve.keys().empty() ? t : customCurve.Evaluate(t);
    }
    // Reached only by a value outside the enumerators, which then blends linearly.
    return t;
}

}  // namespace engine::vcam

ENGINE_REGISTER_TYPE(engine::vcam::BlendDefinition) {
    using engine::vcam::BlendDefinition;
    engine::vcam::BlendStyleField(type, "style", &BlendDefinition::style);
    type.Field("time", &BlendDefinition::time);
    type.Field("customCurve", &BlendDefinition::customCurve);
}
