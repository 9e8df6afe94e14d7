#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A weak, generation-checked reference to an engine object. It never dangles: once the target is
/// destroyed it reads as empty. Copying is free (two words) and never allocates.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}
    /// Upcast from a reference to a derived type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    /// The target, or nullptr once it is destroyed.
    T* Get() const {
        // Checked here rather than on the class, so a type can hold a Ref to its own kind.
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine::Object type");
        return static_cast<T*>(ObjectTable::Resolve(handle_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Downcast: empty unless the live target is a `U`.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    Handle handle() const { return handle_; }
    /// Two references are equal when they name the same slot and generation (two empty ones, or two
    /// references to destroyed targets, compare by what they once named).
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { handle_ = {}; }

private:
    Handle handle_;
};

}  // namespace engine
