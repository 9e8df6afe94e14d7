#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

/// A component in execution order; the key stays when the component goes, so the list stays
/// sorted (and searchable) until the next compaction.
struct Entry {
    int order;
    FrameHookSet hooks;  ///< the hooks its type overrides: which lists it joins
    std::uint64_t serial;  ///< activation serial
    Component* component;
};

bool Before(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
}

/// A component waiting for `Start`, held by handle: it may be destroyed before its turn.
struct PendingStart {
    int order;
    std::uint64_t serial;
    Handle handle;

    Component* Resolve() const { return static_cast<Component*>(ObjectTable::Resolve(handle)); }
};

bool StartsBefore(const PendingStart& a, const PendingStart& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
}

/// The components one per-frame hook visits, sorted by key. Destruction only nulls entries.
struct HookList {
    FrameHook hook;
    std::vector<Entry> entries;
};

struct State {
    HookList updates{FrameHook::Update, {}};
    HookList fixedUpdates{FrameHook::FixedUpdate, {}};
    HookList lateUpdates{FrameHook::LateUpdate, {}};
    std::vector<Entry> mergeScratch;
    std::vector<PendingStart> pendingStart;
    std::vector<PendingStart> startBatch;
    std::vector<Entry> started;
    std::vector<Handle> pendingDestroy;
    std::vector<Handle> destroyBatch;
    std::vector<Ref<Component>> deferred;
    std::vector<Ref<Component>> deferredBatch;
    /// Attached switched off, or held back from waking and switched off before their turn, under a
    /// deferral that prepares them: prepared when the drain ends.
    std::vector<Ref<Component>> toPrepare;
    int deferDepth = 0;
    /// A deferral asking `DeferAwake::Asleep::Prepared` is open.
    bool prepareAsleep = false;
    bool hasHoles = false;
    std::uint64_t lastActivation = 0;
};

State& state() {
    static State instance;
    return instance;
}

/// The per-frame lists, for the steps that treat them alike.
std::array<HookList*, 3> hookLists() {
    State& s = state();
    return {&s.updates, &s.fixedUpdates, &s.lateUpdates};
}

void Compact() {
    State& s = state();
    if (!s.hasHoles) return;
    for (HookList* list : hookLists())
        std::erase_if(list->entries, [](const Entry& e) { return e.component == nullptr; });
    s.hasHoles = false;
}

/// Merges the freshly started components (sorted) that override the list's hook into it. A list no
/// new component joins is left as it is (its holes go at the end of the frame).
void MergeInto(HookList& list, const std::vector<Entry>& started) {
    const auto joins = [&list](const Entry& e) { return e.component && e.hooks.Has(list.hook); };
    if (std::none_of(started.begin(), started.end(), joins)) return;
    State& s = state();
    s.mergeScratch.clear();
    s.mergeScratch.reserve(list.entries.size() + started.size());
    auto a = list.entries.begin();
    auto b = started.begin();
    while (a != list.entries.end() || b != started.end()) {
        if (b == started.end() || (a != list.entries.end() && Before(*a, *b))) {
            if (a->component) s.mergeScratch.push_back(*a);
            ++a;
        } else {
            if (joins(*b)) s.mergeScratch.push_back(*b);
            ++b;
        }
    }
    list.entries.swap(s.mergeScratch);
}

template <class Hook>
void ForEachListed(HookList& list, Hook hook) {
    // Entries are only ever nulled while this runs, never inserted: indices stay valid.
    auto& entries = list.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // `isActiveAndEnabled`, spelled out so it is not a call per entry per frame: a listed
        // component always has its object.
        Component* c = entries[i].component;
        if (c && c->sceneObject().activeInHierarchy() && c->enabledSelf()) hook(*c);
    }
}

}  // namespace

void Lifecycle::Reserve(std::size_t count) {
    State& s = state();
    std::size_t longest = 0;
    for (const HookList* list : hookLists()) longest = std::max(longest, list->entries.size());
    // Merging swaps a list with the scratch, so every one of them needs the room.
    for (HookList* list : hookLists()) list->entries.reserve(longest + count);
    s.mergeScratch.reserve(longest + count);
    for (std::vector<PendingStart>* starts : {&s.pendingStart, &s.startBatch})
        starts->reserve(s.pendingStart.size() + count);
    s.started.reserve(count);
    for (std::vector<Ref<Component>>* deferred : {&s.deferred, &s.deferredBatch, &s.toPrepare})
        deferred->reserve(s.deferred.size() + count);
}

void Lifecycle::RunStarts() {
    State& s = state();
    if (s.pendingStart.empty()) return;
    s.startBatch.swap(s.pendingStart);
    std::sort(s.startBatch.begin(), s.startBatch.end(), StartsBefore);
    s.started.clear();
    for (const PendingStart& p : s.startBatch) {
        Component* c = p.Resolve();
        if (!c) continue;  // destroyed while waiting
        if (c->started_ || !c->isActiveAndEnabled()) {
            c->inUpdateList_ = false;  // enabling it again files it anew
            continue;
        }
        c->started_ = true;
        s.started.push_back({p.order, c->frameHooks_, p.serial, c});
        if (c->frameHooks_.Has(FrameHook::Start)) c->Start();
    }
    // A Start may have destroyed components started before it (Forget nulls them here) or disabled
    // them; the started ones are filed all the same, their per-frame hooks check activity anyway.
    for (HookList* list : hookLists()) MergeInto(*list, s.started);
    s.started.clear();
    s.startBatch.clear();
}

void Lifecycle::RunUpdates() { ForEachListed(state().updates, [](Component& c) { c.Update(); }); }
void Lifecycle::RunFixedUpdates() { ForEachListed(state().fixedUpdates, [](Component& c) { c.FixedUpdate(); }); }
void Lifecycle::RunLateUpdates() { ForEachListed(state().lateUpdates, [](Component& c) { c.LateUpdate(); }); }

void Lifecycle::RunPendingDestroys() {
    State& s = state();
    while (!s.pendingDestroy.empty()) {
        s.destroyBatch.swap(s.pendingDestroy);
        for (Handle h : s.destroyBatch)
            if (Object* o = ObjectTable::Resolve(h)) Object::DestroyImmediate(o);
        s.destroyBatch.clear();
    }
    Compact();
}

namespace {

/// Every active and enabled component of the loaded scenes, started or not, in hierarchy order.
template <class Hook>
void ForEachActive(Hook hook) {
    std::vector<Ref<Component>> targets;
    for (Component* c : FindObjectsOfType<Component>())
        if (c->isActiveAndEnabled()) targets.emplace_back(c);
    for (const Ref<Component>& ref : targets)
        if (Component* c = ref.Get()) hook(*c);
}

}  // namespace

void Lifecycle::BroadcastApplicationQuit() { ForEachActive([](Component& c) { c.OnApplicationQuit(); }); }

void Lifecycle::BroadcastApplicationFocus(bool hasFocus) {
    ForEachActive([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

std::size_t Lifecycle::listSize(FrameHook hook) {
    State& s = state();
    if (hook == FrameHook::Start)
        return static_cast<std::size_t>(std::count_if(s.pendingStart.begin(), s.pendingStart.end(),
                                                      [](const PendingStart& p) { return p.Resolve() != nullptr; }));
    for (const HookList* list : hookLists())
        if (list->hook == hook)
            return static_cast<std::size_t>(std::count_if(list->entries.begin(), list->entries.end(),
                                                          [](const Entry& e) { return e.component != nullptr; }));
    return 0;
}

std::size_t Lifecycle::pendingDestroyCount() { return state().pendingDestroy.size(); }

Lifecycle::DeferAwake::DeferAwake(Asleep asleep) {
    State& s = state();
    ++s.deferDepth;
    if (asleep == Asleep::Prepared) s.prepareAsleep = true;
}

Lifecycle::DeferAwake::~DeferAwake() {
    State& s = state();
    if (--s.deferDepth > 0) return;
    const bool prepare = std::exchange(s.prepareAsleep, false);
    // Awake may build more objects (and defer again): drain until nothing is left.
    while (!s.deferred.empty()) {
        s.deferredBatch.swap(s.deferred);
        for (const Ref<Component>& ref : s.deferredBatch) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->sceneObject().activeInHierarchy())
                Activate(*c);
            else if (prepare && !c->prepared_)
                s.toPrepare.push_back(ref);
        }
        s.deferredBatch.clear();
    }
    // What was loaded switched off, or what an Awake switched off before its turn, wakes later, in
    // some frame of play: it makes its room now, as a tree built asleep does.
    if (!s.toPrepare.empty()) Reserve(s.toPrepare.size());
    for (std::size_t i = 0; i < s.toPrepare.size(); ++i)
        if (Component* c = s.toPrepare[i].Get(); c && !c->awakened_) Prepare(*c);
    s.toPrepare.clear();
}

void Lifecycle::Prepare(Component& c) {
    if (c.prepared_) return;
    c.prepared_ = true;
    c.PrepareWake();
}

void Lifecycle::QueueDestroy(Handle handle) { state().pendingDestroy.push_back(handle); }

void Lifecycle::AttachedAsleep(Component& c) {
    State& s = state();
    if (s.deferDepth > 0 && s.prepareAsleep) s.toPrepare.emplace_back(&c);
}

void Lifecycle::Activate(Component& c) {
    State& s = state();
    if (s.deferDepth > 0) {
        s.deferred.emplace_back(&c);
        return;
    }
    if (c.activationSerial_ == 0) c.activationSerial_ = ++s.lastActivation;
    const Ref<Component> alive(&c);
    if (!c.awakened_) {
        c.awakened_ = true;
        c.Awake();
        if (!alive) return;
    }
    if (c.enableNotified_ || !c.isActiveAndEnabled()) return;
    c.enableNotified_ = true;
    c.OnEnable();
    if (!alive || c.started_ || c.inUpdateList_) return;
    if (!c.frameHooksKnown_) {
        c.frameHooks_ = FrameHookTable::Of(c);
        c.frameHooksKnown_ = true;
    }
    if (c.frameHooks_.Empty()) return;
    c.inUpdateList_ = true;
    c.orderKey_ = c.executionOrder();
    s.pendingStart.push_back({c.orderKey_, c.activationSerial_, c.handle()});
}

void Lifecycle::Deactivate(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    c.OnDisable();
}

void Lifecycle::Forget(Component& c) {
    State& s = state();
    const Entry key{c.orderKey_, c.frameHooks_, c.activationSerial_, &c};
    // Every list is sorted by key; `started` holds the components started in this very pass.
    const auto unlist = [&](std::vector<Entry>& list) {
        auto it = std::lower_bound(list.begin(), list.end(), key, Before);
        if (it != list.end() && it->component == &c) {
            it->component = nullptr;
            s.hasHoles = true;
        }
    };
    for (HookList* list : hookLists())
        if (c.frameHooks_.Has(list->hook)) unlist(list->entries);
    unlist(s.started);
}

}  // namespace engine
