#pragma once
#include <cstddef>

#include "engine/core/FrameHookSet.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

/// Runs the component hooks in execution order and carries out pending destructions. The loop calls
/// the `Run…` functions at their place in the frame; scene objects and components report their
/// changes here. Each per-frame hook walks its own list, holding only the components whose type
/// overrides it (see `FrameHooks.h`). Nothing in it allocates once its buffers have grown to the
/// scene's size.
class Lifecycle {
public:
    /// `Start` of every component enabled since the last call, in execution order; each then joins
    /// the lists of the per-frame hooks it overrides.
    static void RunStarts();
    static void RunUpdates();
    static void RunFixedUpdates();
    static void RunLateUpdates();
    /// Destroys what `Object::Destroy` queued, including what gets queued while doing so.
    static void RunPendingDestroys();
    static void BroadcastApplicationQuit();
    static void BroadcastApplicationFocus(bool hasFocus);

    /// Components in the list of `hook`: started, not destroyed and overriding it; for `Start`, the
    /// components waiting for it.
    static std::size_t listSize(FrameHook hook);
    static std::size_t pendingDestroyCount();
    /// Makes room for a tree of `count` components built switched off, so that waking it and filing
    /// its components into the start and per-frame lists does not allocate.
    static void Reserve(std::size_t count);
    /// Lets a component that will be woken later make its room now (`Component::PrepareWake`), once
    /// in its life however often it is asked.
    static void Prepare(Component& component);

    /// While one of these lives, components attached or activated are not awakened; when the last
    /// one ends, they all are, in creation order. Loading uses it so that every field and reference
    /// is in place before the first `Awake`.
    class DeferAwake {
    public:
        /// What to do, when the last deferral ends, with held-back components whose object is then
        /// switched off (loaded so, or switched off by an `Awake`): leave them, or let them make
        /// their room now (`Prepare`) because they wake in some later frame. A scene load prepares
        /// them; a copy made in play leaves them, as its hidden parts may never wake.
        enum class Asleep { Left, Prepared };

        explicit DeferAwake(Asleep asleep = Asleep::Left);
        ~DeferAwake();
        DeferAwake(const DeferAwake&) = delete;
        DeferAwake& operator=(const DeferAwake&) = delete;
    };

private:
    friend class Object;
    friend class Component;
    friend class Behaviour;
    friend class SceneObject;
    static void QueueDestroy(Handle handle);
    /// Awakens (once) and enables a component whose object is active in the hierarchy.
    static void Activate(Component& component);
    /// Notes a component attached to a switched-off object, to be prepared when a deferral asking
    /// for it ends (see `DeferAwake::Asleep`).
    static void AttachedAsleep(Component& component);
    /// Calls `OnDisable` if `OnEnable` ran.
    static void Deactivate(Component& component);
    /// Takes a component out of every list before it is deleted.
    static void Forget(Component& component);
};

}  // namespace engine
