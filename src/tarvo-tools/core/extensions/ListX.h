#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "tarvo-tools/core/extensions/SubtractiveRandom.h"

namespace TarvoTools::Core::Extensions {

/// Any list reached by index: std::vector, std::array, std::span and the like.
template <class L>
concept IndexedList = requires(L& list, std::size_t i) {
    { list.size() } -> std::convertible_to<std::size_t>;
    list[i];
};

/// A collection of items to add or remove one by one (not itself a single item of the list).
template <class Items, class T>
concept ItemsOf = !std::convertible_to<const Items&, T> && requires(const Items& items) {
    std::begin(items);
    std::end(items);
};

/// Conveniences on ordered lists: first and last items, random picks, seeded shuffles, and adds and
/// removes that keep a list free of duplicates.
class ListX {
public:
    /// The text of the error thrown by a random pick from an empty list.
    static constexpr const char* emptyListMessage = "Can't get a random item from an empty list !";

    /// The item at index count − 1 (the list must not be empty).
    template <IndexedList L>
    static decltype(auto) LastItem(L& list) { return list[list.size() - 1]; }
    /// The item at index 0 (the list must not be empty).
    template <IndexedList L>
    static decltype(auto) FirstItem(L& list) { return list[0]; }

    /// A uniform index in [0, count) from the engine's shared generator. Throws std::out_of_range
    /// with `emptyListMessage` on an empty list.
    template <IndexedList L>
    static std::size_t RandomIndex(const L& list) {
        const std::size_t count = NonEmptyCount(list);
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }
    /// The item at `RandomIndex(list)`.
    template <IndexedList L>
    static decltype(auto) RandomItem(L& list) { return list[RandomIndex(list)]; }

    /// A uniform index drawn from a new generator seeded with `seed`: the same seed and list size
    /// always give the same index.
    template <IndexedList L>
    static std::size_t RandomIndex(const L& list, std::int32_t seed) {
        const std::size_t count = NonEmptyCount(list);
        SubtractiveRandom random(seed);
        return static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(count)));
    }
    /// The item at `RandomIndex(list, seed)`.
    template <IndexedList L>
    static decltype(auto) RandomItem(L& list, std::int32_t seed) { return list[RandomIndex(list, seed)]; }

    /// Shuffles in place with draws from the engine's shared generator (so a seeded run replays).
    template <IndexedList L>
    static void Shuffle(L& list) {
        ShuffleWith(list, [](std::int32_t bound) { return engine::Random::Range(0, bound); });
    }
    /// Shuffles in place with a new generator seeded with `seed`: the same seed gives the same order.
    template <IndexedList L>
    static void Shuffle(L& list, std::int32_t seed) {
        SubtractiveRandom random(seed);
        ShuffleWith(list, [&random](std::int32_t bound) { return random.Next(bound); });
    }

    /// Item number seed mod count of a copy of the list shuffled with the seed seed ÷ count; the list
    /// itself is unchanged. Seeds 0 .. count − 1 give every item once. Throws std::out_of_range on an
    /// empty list or a negative seed.
    template <IndexedList L>
    static auto ShuffleRandomItem(const L& list, std::int32_t seed) {
        const std::size_t count = NonEmptyCount(list);
        if (seed < 0) throw std::out_of_range("ListX::ShuffleRandomItem: the seed must not be negative");
        std::vector<std::remove_cvref_t<decltype(list[0])>> copy(std::begin(list), std::end(list));
        const auto size = static_cast<std::int32_t>(count);
        Shuffle(copy, seed / size);
        return copy[static_cast<std::size_t>(seed % size)];
    }

    /// Appends `item` unless the list already holds it; true when it was added.
    template <class T, class A>
    static bool AddIfNotContains(std::vector<T, A>& list, const std::type_identity_t<T>& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    }
    /// `AddIfNotContains` for each of `items`, in order.
    template <class T, class A, class Items>
        requires ItemsOf<Items, T>
    static void AddIfNotContains(std::vector<T, A>& list, const Items& items) {
        for (const auto& item : items) AddIfNotContains(list, item);
    }

    /// Removes the first occurrence of `item`, if any; true when one was removed.
    template <class T, class A>
    static bool RemoveIfContains(std::vector<T, A>& list, const std::type_identity_t<T>& item) {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }
    /// `RemoveIfContains` for each of `items`, in order.
    template <class T, class A, class Items>
        requires ItemsOf<Items, T>
    static void RemoveIfContains(std::vector<T, A>& list, const Items& items) {
        for (const auto& item : items) RemoveIfContains(list, item);
    }

private:
    template <IndexedList L>
    static std::size_t NonEmptyCount(const L& list) {
        const std::size_t count = list.size();
        if (count == 0) throw std::out_of_range(emptyListMessage);
        return count;
    }

    /// For i from count down to 2: swap the item at a draw in [0, i) with the one at i − 1.
    template <IndexedList L, class Draw>
    static void ShuffleWith(L& list, Draw&& draw) {
        using std::swap;
        for (auto i = static_cast<std::int32_t>(list.size()); i > 1; --i) {
            const auto j = static_cast<std::size_t>(draw(i));
            swap(list[j], list[static_cast<std::size_t>(i - 1)]);
        }
    }
};

}  // namespace TarvoTools::Core::Extensions
