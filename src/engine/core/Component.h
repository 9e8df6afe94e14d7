#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameHookSet.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;

/// Something attached to a scene object. The loop calls its hooks: `Awake` when it is created (or when
/// its object first becomes active), `OnEnable`/`OnDisable` as it becomes active and enabled or stops
/// being so, `Start` once before its first `Update`, then `Update`, `FixedUpdate` and `LateUpdate` in
/// execution order, and `OnDestroy` when it goes. Of `Start` and the per-frame hooks, only those its
/// registered type overrides are called (see `FrameHooks.h`): a type overriding none costs nothing per
/// frame, and none has to say so.
class Component : public Object {
public:
    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    /// The name of the scene object it is attached to.
    const std::string& name() const;

    /// Active in the hierarchy and, for a behaviour, enabled: only then does it get per-frame hooks.
    bool isActiveAndEnabled() const;
    /// Whether the component itself is switched on; plain components always are.
    virtual bool enabledSelf() const { return true; }

    /// Update-order number of the component's type: lower runs first; ties go in the order the
    /// components were first activated (see `activationSerial`).
    virtual int executionOrder() const { return 0; }
    /// Place of the component in the order of first activations, 0 until it is first awakened or
    /// enabled. A tree built active takes its places as it wakes (creation order); a tree built
    /// switched off takes them when it is first switched on, as if it had been made then.
    std::uint64_t activationSerial() const { return activationSerial_; }

    // Defined in SceneObject.h, which every user of these includes.
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    bool awakened() const { return awakened_; }
    bool started() const { return started_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    /// True for a type whose `OnBecameVisible` / `OnBecameInvisible` do something: a run that draws
    /// nothing keeps the visibility of a renderer up to date only while its object holds one.
    /// Asked once, when the component is attached and when it goes.
    virtual bool listensForVisibility() const { return false; }
    /// Called on every component of the object when it gets its first component that listens for
    /// visibility, or loses its last one (see `SceneObject::hasVisibilityListener`).
    virtual void OnVisibilityListenersChanged() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnRectTransformDimensionsChange() {}
    /// Called after the transform's parent changed.
    virtual void OnTransformParentChanged() {}
    /// Called once in the component's life, before it wakes, when it is built to be woken later: on
    /// every component of a tree built switched off (`InstantiateAsleep`) once the whole tree is
    /// built, and on every component a scene load leaves switched off once the load is done. Makes
    /// there, in the frame that builds it, the room its first activation would otherwise take in the
    /// frame that wakes it (lists, buffers, bindings). Changes nothing that `Awake` and `OnEnable`
    /// then do or report.
    virtual void PrepareWake() {}

protected:
    Component() = default;
    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class Lifecycle;
    SceneObject* owner_ = nullptr;
    bool awakened_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  ///< OnEnable ran and OnDisable has not yet.
    bool inUpdateList_ = false;
    int orderKey_ = 0;             ///< execution order it was filed under in the hook lists.
    std::uint64_t activationSerial_ = 0;
    FrameHookSet frameHooks_;      ///< what its type overrides, looked up when it is first enabled.
    bool frameHooksKnown_ = false;
    bool prepared_ = false;        ///< PrepareWake ran.
};

}  // namespace engine
