#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace TarvoTools::Menus {

/// Makes a UI element breathe: its alpha dips by `fadeDelta` and its scale by `scaleDelta`, coming
/// back to 1 over half a `frequency` and going down again, forever. With `randomStart` it starts
/// at a random point of the swing, so neighbouring elements do not pulse in step. Plays on the
/// unscaled clock.
class Pulse : public engine::Behaviour {
public:
    /// Seconds of one full breath (down and up).
    float frequency = 1.0f;
    float fadeDelta = 0.0f;
    float scaleDelta = 0.0f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The element to scale (it hides the component's own `transform()` accessor on purpose: the
    /// designer field carries this name).
    engine::Ref<engine::Transform> transform;
    bool randomStart = false;

    /// The running loop.
    const engine::Sequence& Sequence() const { return sequence; }

    void Awake() override;
    void OnDestroy() override;

protected:
    /// Builds and starts the loops, jumped to `startTime` seconds into their swing.
    virtual void StartSequences(float startTime);

    engine::Sequence sequence;
};

}  // namespace TarvoTools::Menus
