#pragma once
#include <span>
#include <vector>

namespace engine {

/// The enabled components of type `T`, in the order they were enabled, for the graphics back-end to
/// walk each frame without searching the scene. The component adds itself in `OnEnable` and removes
/// itself in `OnDisable`; the list only grows in capacity, so a warm frame does not allocate.
template <class T>
class EnabledList {
public:
    static void Add(T* item) { items().push_back(item); }
    static void Remove(T* item) { std::erase(items(), item); }
    static std::span<T* const> All() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
