#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Identity of an engine object: a slot in the object table plus the generation the slot had when the
/// object took it. A handle whose generation no longer matches names a destroyed object.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a live object.

    bool operator==(const Handle&) const = default;
};

/// Base of everything a `Ref` can point to (scene objects, components, scenes). Registers itself in
/// the object table on construction and leaves it on destruction, so every `Ref` to it reads empty.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }
    /// Creation serial, strictly increasing over the run: ties in execution order break on it.
    std::uint64_t serial() const { return serial_; }

    /// Schedules destruction at the end of the current frame (a scene object takes its children and
    /// components with it). Safe to call twice, or on something already gone.
    static void Destroy(Object* object);
    /// Destroys at once. Never call it on the object whose hook is running.
    static void DestroyImmediate(Object* object);
    /// True once `Destroy` was called, until the object is actually gone.
    bool destroyPending() const { return destroyPending_; }

protected:
    /// Performs the destruction; scene objects and components unhook themselves from their owners.
    virtual void DestroyNow() { delete this; }

private:
    friend class Lifecycle;
    Handle handle_;
    std::uint64_t serial_;
    bool destroyPending_ = false;
};

/// The table behind every handle: maps a handle to the live object or to nothing.
class ObjectTable {
public:
    /// The live object a handle names, or nullptr once it was destroyed.
    static Object* Resolve(Handle handle);
    /// Number of live objects (for tests and leak checks).
    static std::size_t LiveCount();

    /// Calls `visit` with every live object, in slot order. Objects created during the walk may or
    /// may not be visited; objects destroyed during it are not.
    template <class Visit>
    static void ForEach(Visit&& visit) {
        for (std::uint32_t i = 0; i < SlotCount(); ++i)
            if (Object* o = At(i)) visit(o);
    }

private:
    friend class Object;
    static std::uint32_t SlotCount();
    static Object* At(std::uint32_t index);
    static Handle Register(Object* object);
    static void Unregister(Handle handle);
};

}  // namespace engine
