#pragma once
#include <type_traits>
#include <vector>

#include "engine/signals/ASignal.h"
#include "engine/signals/SignalBase.h"

namespace engine {

/// The typed signal hub: one shared instance per signal type, created on first use and kept for the
/// rest of the run.
class Signals {
public:
    Signals() = delete;

    /// The shared instance of the signal type `T`.
    template <class T>
    static T& Get() {
        static_assert(std::is_base_of_v<SignalBase, T>, "Signals::Get<T> needs a signal type (ASignal, ASignalT)");
        static Shared<T> shared;
        return shared.signal;
    }

    /// Removes every listener of every shared signal (scene resets, tests). The instances stay, so
    /// references to them remain valid.
    static void Reset();

private:
    template <class T>
    struct Shared {
        T signal;
        Shared() { Register(signal); }
    };

    static void Register(SignalBase& signal);
    static std::vector<SignalBase*>& Registry();
};

}  // namespace engine
