/*
 * Follows touches from frame to frame and turns them into pointer calls on UI objects. Update
 * matches each touch to a Finger slot by id, raycasts it, and then lets MoveOver send exit and
 * enter, and Release send up and click. Hit graphics are resolved to the nearest object with an
 * active handler, so children of a button act as the button. Slots hold objects through Ref
 * because handlers may destroy them between or during events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {

EventSystem* currentSystem = nullptr;

// The cast goes sideways from Component to the handler interface, and gives nullptr for a null
// component or one that takes no pointer events.
PointerHandler* ActiveHandler(Component* component) {
    auto* handler = dynamic_cast<PointerHandler*>(component);
    return handler && component->isActiveAndEnabled() ? handler : nullptr;
}

/// The object nearest `object` (itself, then its parents) with an active pointer handler.
SceneObject* HandlerObjectFor(SceneObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        SceneObject& o = t->sceneObject();
        for (std::size_t i = 0; i < o.componentCount(); ++i)
            if (ActiveHandler(o.GetComponentAt(i))) return &o;
    }
    return nullptr;
}

/// Sends one event to every active handler on `object`, in component order (a button and its
/// animation on one object both hear it). The count is read each turn: a handler may add or remove
/// components.
template <class Event>
void SendToHandlers(SceneObject* object, Event event) {
    if (!object) return;
    // Checked before each turn, so the loop stops without touching the object if a handler
    // destroyed it.
    const Ref<SceneObject> alive(object);
    for (std::size_t i = 0; alive && i < object->componentCount(); ++i)
        if (PointerHandler* handler = ActiveHandler(object->GetComponentAt(i))) event(*handler);
}

int SortingOrderOf(const GraphicRaycaster* raycaster) {
    const Canvas* canvas = raycaster->canvas();
    return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

EventSystem* EventSystem::current() { return currentSystem; }

void EventSystem::OnEnable() {
    currentSystem = this;
    sorted_.reserve(16);
}

void EventSystem::OnDisable() {
    // Fingers still down get their up and exit, without a click, while current() can still answer
    // with this system.
    for (Finger& finger : fingers_)
        if (finger.inUse) Release(finger, false);
    // Another system may have been enabled since and taken the place; it must keep it.
    if (currentSystem == this) currentSystem = nullptr;
}

const EventSystem::Finger* EventSystem::FindFinger(int fingerId) const {
    for (const Finger& finger : fingers_)
        if (finger.inUse && finger.data.fingerId == fingerId) return &finger;
    return nullptr;
}

EventSystem::Finger* EventSystem::FindFinger(int fingerId) {
    return const_cast<Finger*>(std::as_const(*this).FindFinger(fingerId));
}

EventSystem::Finger* EventSystem::ClaimFinger(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.inUse) continue;
        // Clears what the slot's previous touch left behind, such as its press position and hit
        // object.
        finger = Finger{};
        finger.inUse = true;
        finger.data.fingerId = fingerId;
        return &finger;
    }
    // With all slots taken, Update skips the touch and tries again on the next frame.
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const { return objectUnderFinger(fingerId) != nullptr; }

SceneObject* EventSystem::objectUnderFinger(int fingerId) const {
    const Finger* finger = FindFinger(fingerId);
    return finger ? finger->data.hitObject.Get() : nullptr;
}

Graphic* EventSystem::RaycastAll(Vector2 screenPoint) {
    // Highest sorting order first; insertion sort keeps equal orders in enabling order and allocates nothing.
    sorted_.assign(GraphicRaycaster::active().begin(), GraphicRaycaster::active().end());
    // The strict comparison leaves equal orders alone: 0, 5, 5 becomes 5, 5, 0 with the two fives
    // in their old sequence. Sorting works on a copy, so the raycaster list keeps its own order.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && SortingOrderOf(sorted_[j - 1]) < SortingOrderOf(sorted_[j]); --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    for (GraphicRaycaster* raycaster : sorted_)
        if (Graphic* hit = raycaster->RaycastTopmost(screenPoint)) return hit;
    return nullptr;
}

void EventSystem::MoveOver(Finger& finger, SceneObject* target) {
    SceneObject* previous = finger.over.Get();
    if (previous == target) return;
    finger.over = target;
    SceneObject* left = HandlerObjectFor(previous);
    SceneObject* entered = HandlerObjectFor(target);
    // Moving from a button's label to its icon changes the object under the finger but not the
    // handling object, so no events are sent.
    if (left == entered) return;
    const PointerEventData& data = finger.data;
    SendToHandlers(left, [&](PointerHandler& handler) { handler.OnPointerExit(data); });
    SendToHandlers(entered, [&](PointerHandler& handler) { handler.OnPointerEnter(data); });
}

void EventSystem::Release(Finger& finger, bool clicks) {
    SceneObject* pressed = finger.pressed.Get();
    // Cleared before any handler runs, so that a handler which disables this system, and so causes
    // a second Release, cannot bring about a second up.
    finger.pressed = nullptr;
    if (pressed) {
        const PointerEventData& data = finger.data;
        SendToHandlers(pressed, [&](PointerHandler& handler) { handler.OnPointerUp(data); });
        // The hit object is resolved again at lift, so a finger that went down on a button's label
        // and lifts on its icon still clicks the button.
        if (clicks && HandlerObjectFor(finger.data.hitObject.Get()) == pressed)
            SendToHandlers(pressed, [&](PointerHandler& handler) { handler.OnPointerClick(data); });
    }
    MoveOver(finger, nullptr);
}

void EventSystem::Update() {
    for (Finger& finger : fingers_) {
        // Fingers that ended last frame are freed only now, which kept their hit object readable
        // for the rest of that frame.
        if (finger.inUse && finger.ended) finger.inUse = false;
        finger.seenThisFrame = false;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        Finger* finger = FindFinger(touch.fingerId);
        if (!finger) finger = ClaimFinger(touch.fingerId);
        if (!finger) continue;
        finger->seenThisFrame = true;
        // Done for resting fingers too, since the UI can move or vanish beneath them.
        Graphic* hit = RaycastAll(touch.position);
        SceneObject* target = hit ? &hit->sceneObject() : nullptr;
        finger->data.position = touch.position;
        finger->data.hitObject = target;
        switch (touch.phase) {
            case TouchPhase::Began: {
                finger->data.pressPosition = touch.position;
                // Enter goes out before down, so a handler knows of the finger before it is
                // pressed.
                MoveOver(*finger, target);
                SceneObject* pressed = HandlerObjectFor(target);
                finger->pressed = pressed;
                const PointerEventData& data = finger->data;
                SendToHandlers(pressed, [&](PointerHandler& handler) { handler.OnPointerDown(data); });
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                MoveOver(*finger, target);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Up and click need the hit object stored above for this touch; Release clears
                // over and pressed but leaves hitObject.
                Release(*finger, touch.phase == TouchPhase::Ended);
                finger->ended = true;
                break;
        }
    }
    // A finger that vanished without ending (the input was reset) is treated as cancelled.
    for (Finger& finger : fingers_) {
        if (!finger.inUse || finger.seenThisFrame || finger.ended) continue;
        // Unlike a finger that ended normally, this one stops counting as over UI at once, and its
        // slot is free again in the same frame.
        finger.data.hitObject = nullptr;
        Release(finger, false);
        finger.inUse = false;
    }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::EventSystem) {
    // No fields are registered, as everything held here is state of the running touches.
    type.Base<engine::Behaviour>();
}
