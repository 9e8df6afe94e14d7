#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Component;
class Graphic;
class GraphicRaycaster;

/// Turns this frame's touches into pointer events on UI. Each finger is raycast against the active
/// canvases, highest sorting order first; the topmost graphic it meets is what the finger is over.
/// Events go to every active handler on the nearest object that has one (the hit object, then up its
/// parents). Handlers get enter and exit as the finger moves between such objects, down when it
/// lands, up when it lifts (on the object it went down on) and click when it lifts over that same
/// object. A cancelled finger gets up and exit but no click.
class EventSystem : public Behaviour {
public:
    /// The event system that last became active, or nullptr.
    static EventSystem* current();

    /// Whether finger `fingerId` is over a UI graphic this frame (so gameplay should ignore it).
    bool IsPointerOverGameObject(int fingerId) const;
    /// The object finger `fingerId` is over, or nullptr.
    SceneObject* objectUnderFinger(int fingerId) const;
    /// The topmost raycast-target graphic at `screenPoint` over all active canvases.
    Graphic* RaycastAll(Vector2 screenPoint);

    /// Runs after the canvases laid themselves out and before gameplay reads the fingers.
    int executionOrder() const override { return -150; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Fingers tracked at once; touches beyond are ignored.
    static constexpr int kMaxFingers = 10;

private:
    struct Finger {
        bool inUse = false;
        bool seenThisFrame = false;
        /// Lifted or cancelled this frame: still answers `IsPointerOverGameObject` until the next.
        bool ended = false;
        PointerEventData data;
        Ref<SceneObject> over;
        /// The handling object the finger went down on.
        Ref<SceneObject> pressed;
    };

    Finger* FindFinger(int fingerId);
    const Finger* FindFinger(int fingerId) const;
    Finger* ClaimFinger(int fingerId);
    void MoveOver(Finger& finger, SceneObject* target);
    void Release(Finger& finger, bool clicks);

    std::array<Finger, kMaxFingers> fingers_{};
    std::vector<GraphicRaycaster*> sorted_;
};

}  // namespace engine
