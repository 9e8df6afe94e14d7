#include "engine/signals/Signals.h"

#include "engine/core/Resets.h"

namespace engine {

void Signals::Reset() {
    // By index: a listener's destructor may create another shared signal while we walk.
    std::vector<SignalBase*>& registry = Registry();
    for (std::size_t i = 0; i < registry.size(); ++i) registry[i]->RemoveAllListeners();
}

void Signals::Register(SignalBase& signal) { Registry().push_back(&signal); }

std::vector<SignalBase*>& Signals::Registry() {
    static std::vector<SignalBase*> registry;
    return registry;
}

namespace {

const Resets::Registrar reset{"engine.signals", [] { Signals::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
