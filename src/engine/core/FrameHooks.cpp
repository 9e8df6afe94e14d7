/*
 * Looks up frame hooks by a component's exact dynamic type, so a class derived from a registered
 * one still gets every hook until it is registered itself.
 */
#include "engine/core/FrameHooks.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<std::type_index, FrameHookSet>& table() {
    // Built on first use, so registration during static initialization finds it ready.
    static std::unordered_map<std::type_index, FrameHookSet> instance;
    return instance;
}

}  // namespace

void FrameHookTable::Register(std::type_index type, FrameHookSet hooks) { table().insert_or_assign(type, hooks); }

FrameHookSet FrameHookTable::Of(const Component& component) {
    const auto& hooks = table();
    const auto it = hooks.find(typeid(component));
    return it == hooks.end() ? FrameHookSet::All() : it->second;
}

}  // namespace engine
