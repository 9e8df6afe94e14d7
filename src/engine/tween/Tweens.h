#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

namespace tween_access {
// Opacity and colour are read and written through accessors when a type has them, else through
// its public `alpha` / `color` field.
template <class T>
float Alpha(const T* target) {
    if constexpr (requires { target->alpha(); }) return target->alpha();
    else return target->alpha;
}
template <class T>
void SetAlpha(T* target, float value) {
    if constexpr (requires { target->SetAlpha(value); }) target->SetAlpha(value);
    else target->alpha = value;
}
template <class T>
Color ColorOf(const T* target) {
    if constexpr (requires { target->color(); }) return target->color();
    else return target->color;
}
template <class T>
void SetColor(T* target, Color value) {
    if constexpr (requires { target->SetColor(value); }) target->SetColor(value);
    else target->color = value;
}
}  // namespace tween_access

/// The tween engine: creates tweens, sequences and delayed calls in preallocated pools and advances
/// them once per frame. A tween bound to a target is killed, without callbacks, as soon as the
/// target is destroyed. Tweens start from the target's value when their delay has passed.
class Tweens {
public:
    static constexpr int TweenCapacity = 2000;
    static constexpr int SequenceCapacity = 250;

    /// Advances every playing tween; called by the loop once per frame, after routines. Tweens
    /// created during this call first advance on the next one.
    static void Update(float scaledDelta, float unscaledDelta);

    /// A float tween through a getter and a setter; `owner`, if given, bounds its lifetime.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration, Ref<Object> owner = {});
    /// A tween of up to four channels of `target` through `property`.
    static Tween To(Object* target, const TweenProperty& property, const float* endValue, float duration);

    static Tween Move(Transform* target, Vector3 endValue, float duration);
    static Tween LocalMove(Transform* target, Vector3 endValue, float duration);
    /// World Euler angles in degrees, interpolated per axis.
    static Tween Rotate(Transform* target, Vector3 endEulerAngles, float duration);
    static Tween LocalRotate(Transform* target, Vector3 endEulerAngles, float duration);
    static Tween Scale(Transform* target, Vector3 endValue, float duration);
    static Tween AnchorPos(RectTransform* target, Vector2 endValue, float duration);

    /// Opacity of anything with `alpha()` / `SetAlpha(float)` or an `alpha` field (opacity groups).
    template <class T>
    static Tween Fade(T* target, float endValue, float duration) {
        static constexpr TweenProperty property{
            1, [](Object* o, float* v) { v[0] = tween_access::Alpha(static_cast<T*>(o)); },
            [](Object* o, const float* v) { tween_access::SetAlpha(static_cast<T*>(o), v[0]); }};
        return To(target, property, &endValue, duration);
    }
    /// Colour of anything with `color()` / `SetColor(Color)` or a `color` field (graphics, shapes).
    template <class T>
    static Tween ColorTo(T* target, Color endValue, float duration) {
        static constexpr TweenProperty property{
            4,
            [](Object* o, float* v) {
                const Color c = tween_access::ColorOf(static_cast<T*>(o));
                v[0] = c.r; v[1] = c.g; v[2] = c.b; v[3] = c.a;
            },
            [](Object* o, const float* v) { tween_access::SetColor(static_cast<T*>(o), Color(v[0], v[1], v[2], v[3])); }};
        const float end[4] = {endValue.r, endValue.g, endValue.b, endValue.a};
        return To(target, property, end, duration);
    }
    /// Fill amount of anything with `fillAmount()` / `SetFillAmount(float)` (filled images).
    template <class T>
    static Tween FillAmount(T* target, float endValue, float duration) {
        static constexpr TweenProperty property{
            1, [](Object* o, float* v) { v[0] = static_cast<T*>(o)->fillAmount(); },
            [](Object* o, const float* v) { static_cast<T*>(o)->SetFillAmount(v[0]); }};
        return To(target, property, &endValue, duration);
    }

    /// Calls `callback` after `delay` seconds (scaled unless set otherwise on the handle).
    static Tween DelayedCall(float delay, std::function<void()> callback);
    static Sequence CreateSequence();

    /// Kills every tween bound to `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Kills every tween and sequence; returns how many.
    static int KillAll(bool complete = false);

    static int ActiveTweenCount();
    static int ActiveSequenceCount();

    /// Kills everything without callbacks (tests, tear-down).
    static void Reset();

private:
    friend class Tween;
    friend class Sequence;
};

}  // namespace engine
