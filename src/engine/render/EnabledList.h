#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// The enabled components of type `T`, in the order they were enabled, for the graphics back-end to
/// walk each frame without searching the scene. The component adds itself in `OnEnable` and removes
/// itself in `OnDisable`; the list only grows in capacity, so a warm frame does not allocate.
template <class T>
class EnabledList {
public:
    /// Room made with the list: a level's and its menus' items of one type fit without growing it
    /// when a menu prepared long ago is first shown after the level's items have come and gone.
    static constexpr std::size_t kRoom = 64;

    static void Add(T* item) {
        List& list = state();
        list.items.push_back(item);
        if (list.expected > 0) --list.expected;
    }
    static void Remove(T* item) {
        List& list = state();
        std::erase(list.items, item);
        // Nothing enabled: expected items that never came (destroyed asleep) stop counting, so a
        // long session does not pile them up. The room made for them stays.
        if (list.items.empty()) list.expected = 0;
    }
    static std::span<T* const> All() { return state().items; }

    /// One more item will be added later (a component prepared to wake, see
    /// `Component::PrepareWake`): its room is made now, in the frame that prepares it, so that the
    /// frame enabling it does not allocate. The list keeps room for every item expected and not
    /// added yet.
    static void Expect() {
        List& list = state();
        ++list.expected;
        list.items.reserve(list.items.size() + list.expected);
    }

private:
    struct List {
        std::vector<T*> items;
        std::size_t expected = 0;  ///< items announced by `Expect` and not added since
    };

    static List& state() {
        static List list = [] {
            List made;
            made.items.reserve(kRoom);
            return made;
        }();
        return list;
    }
};

}  // namespace engine
