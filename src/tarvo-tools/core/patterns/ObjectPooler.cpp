/*
 * Recycles scene objects by moving references between two lists per template: a queue of idle
 * copies and a list of those handed out. HandOut takes from the queue, or makes a copy when it is
 * empty, and Destroy moves the copy back. A delayed Destroy starts a routine that ends in the
 * immediate one. All state is static, while the pooler component serves as parent of the holders
 * and owner of the routines. Destroyed objects are noticed only when their reference is next read.
 */
#include "tarvo-tools/core/patterns/ObjectPooler.h"

#include <algorithm>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/routines/Routines.h"

namespace TarvoTools::Core::DesignPatterns {

ObjectPooler::ByObject<std::deque<engine::Ref<engine::SceneObject>>> ObjectPooler::pools;
ObjectPooler::ByObject<std::vector<engine::Ref<engine::SceneObject>>> ObjectPooler::inUse;
ObjectPooler::ByObject<engine::Ref<engine::Transform>> ObjectPooler::poolsParent;
// Pending delayed returns, keyed by the copy's handle; the three maps above are keyed by the
// template's.
ObjectPooler::ByObject<engine::RoutineHandle> ObjectPooler::destroyRoutineByObject;
engine::Ref<ObjectPooler> ObjectPooler::instance;

// A pooler that was destroyed leaves the cached reference empty, so the next call searches or
// creates again.
ObjectPooler* ObjectPooler::Instance() {
    if (instance) return instance.Get();
    ObjectPooler* pooler = engine::FindObjectOfType<ObjectPooler>();
    if (!pooler) pooler = engine::SceneObject::Create("PoolParty (Singleton)")->AddComponent<ObjectPooler>();
    instance = pooler;
    engine::SceneObject::DontDestroyOnLoad(&pooler->sceneObject());
    return pooler;
}

void ObjectPooler::CreatePool(engine::SceneObject* template_) {
    if (!template_) {
        engine::Log::Error("ObjectPooler.CreatePool: the template is null");
        return;
    }
    const engine::Handle key = template_->handle();
    // An existing pool whose holder was destroyed falls through: it gets a new holder, while the
    // two indexing lines below leave its lists as they are.
    if (pools.contains(key) && poolsParent[key]) return;
    pools[key];
    inUse[key];
    engine::SceneObject* holder = engine::SceneObject::Create(template_->name(), Instance()->sceneObject().scene());
    holder->transform().SetParent(&Instance()->transform(), false);
    poolsParent[key] = &holder->transform();
}

void ObjectPooler::SetPoolSize(engine::SceneObject* template_, std::size_t size) {
    CreatePool(template_);
    if (!template_) return;
    auto& queue = pools[template_->handle()];
    for (std::size_t i = 0; i < size; ++i)
        if (engine::SceneObject* copy = MakeCopy(*template_)) queue.push_back(copy);
}

void ObjectPooler::SetPoolSize(engine::Component* templateComponent, std::size_t size) {
    SetPoolSize(templateComponent ? &templateComponent->sceneObject() : nullptr, size);
}

engine::SceneObject* ObjectPooler::MakeCopy(engine::SceneObject& template_) {
    const engine::Handle key = template_.handle();
    // Counts idle and handed-out copies: with 2 queued and 3 in use the next is "[6]". The caller
    // must list each copy before making another, or the number repeats.
    const std::size_t number = pools[key].size() + inUse[key].size() + 1;
    engine::SceneObject* copy = engine::Instantiate(&template_, poolsParent[key].Get());
    if (!copy) return nullptr;
    copy->SetName("[" + std::to_string(number) + "] " + template_.name());
    copy->SetActive(false);
    return copy;
}

engine::SceneObject* ObjectPooler::HandOut(engine::Component* source, const engine::Vector3& position,
                                           const engine::Quaternion& rotation, engine::Transform* parent) {
    if (!source) {
        engine::Log::Error("ObjectPooler.Instantiate: the source is null");
        return nullptr;
    }
    engine::SceneObject& template_ = source->sceneObject();
    CreatePool(&template_);
    // Stays valid through MakeCopy, since unordered_map does not move its elements.
    auto& queue = pools[template_.handle()];
    engine::SceneObject* copy = nullptr;
    while (!copy && !queue.empty()) {  // copies destroyed while queued are dropped
        copy = queue.front().Get();
        queue.pop_front();
    }
    if (!copy) copy = MakeCopy(template_);
    if (!copy) return nullptr;
    // Recorded before activation, so that code run by SetActive can already return the copy
    // through Destroy.
    inUse[template_.handle()].push_back(copy);
    copy->transform().SetPositionAndRotation(position, rotation);
    // True keeps the world placement set on the line above, whatever the parent's own transform.
    copy->transform().SetParent(parent, true);
    copy->SetActive(true);
    return copy;
}

void ObjectPooler::CancelDelayedReturn(const engine::SceneObject& copy) {
    const auto pending = destroyRoutineByObject.find(copy.handle());
    if (pending == destroyRoutineByObject.end()) return;
    // Copied out first, because the erase invalidates the iterator.
    const engine::RoutineHandle routine = pending->second;
    destroyRoutineByObject.erase(pending);
    engine::Routines::Kill(routine);
}

void ObjectPooler::Destroy(engine::SceneObject* copy) {
    if (!copy) {
        engine::Log::Error("The object you want to destroy is null");
        return;
    }
    // Without this, a return still pending from this use could fire after the copy was handed out
    // again and take it from its new user.
    CancelDelayedReturn(*copy);
    // The copy doesn't record its template, so each in-use list is searched; the cost grows with
    // the number of copies handed out. The key of the list that holds it names the queue it goes
    // back to.
    for (auto& [key, handedOut] : inUse) {
        const auto it = std::find(handedOut.begin(), handedOut.end(), engine::Ref<engine::SceneObject>(copy));
        if (it == handedOut.end()) continue;
        handedOut.erase(it);
        pools[key].push_back(copy);
        copy->SetActive(false);
        copy->transform().SetParent(poolsParent[key].Get(), true);
        return;
    }
    // A second return of the same copy also ends here, since the first took it off its list.
    engine::Log::Error(engine::Log::Format("{0}: its pool template was not found, destroying it", copy->name()));
    engine::Object::Destroy(copy);
}

void ObjectPooler::Destroy(engine::Component* copyComponent) {
    Destroy(copyComponent ? &copyComponent->sceneObject() : nullptr);
}

engine::Routine ObjectPooler::ReturnAfter(engine::Ref<engine::SceneObject> copy, float t) {
    co_await engine::WaitSeconds{t};
    // Erased before Destroy, whose CancelDelayedReturn would otherwise find this entry and kill
    // the routine that is running it. The reference still gives the handle when the copy is gone;
    // Destroy then gets null and logs.
    destroyRoutineByObject.erase(copy.handle());
    Destroy(copy.Get());
}

void ObjectPooler::Destroy(engine::SceneObject* copy, float t) {
    if (!copy) {
        engine::Log::Error("The object you want to destroy is null");
        return;
    }
    // Each copy has at most one pending return: a call with 5 seconds followed by one with 2
    // leaves only the later call's timer.
    CancelDelayedReturn(*copy);
    const engine::Ref<engine::SceneObject> target(copy);
    // A delay of zero or less returns the copy inside the call, leaving nothing pending to record.
    const engine::RoutineHandle routine = engine::Routines::Start(ReturnAfter(target, t), Instance());
    if (engine::Routines::IsRunning(routine)) destroyRoutineByObject[target.handle()] = routine;
}

void ObjectPooler::Destroy(engine::Component* copyComponent, float t) {
    Destroy(copyComponent ? &copyComponent->sceneObject() : nullptr, t);
}

void ObjectPooler::ReleaseHandedOut(std::vector<engine::Ref<engine::SceneObject>>& handedOut) {
    // Destroy erases the copy from this same vector, so the loop tests for empty instead of
    // holding iterators. Each pass removes one entry.
    while (!handedOut.empty()) {
        if (engine::SceneObject* copy = handedOut.back().Get())
            Destroy(copy);
        else
            handedOut.pop_back();  // destroyed while handed out: nothing to return
    }
}

void ObjectPooler::ReleasePoolObjects(engine::SceneObject* template_) {
    if (!template_) return;
    if (const auto found = inUse.find(template_->handle()); found != inUse.end()) ReleaseHandedOut(found->second);
}

void ObjectPooler::ReleasePoolObjects(engine::Component* templateComponent) {
    ReleasePoolObjects(templateComponent ? &templateComponent->sceneObject() : nullptr);
}

void ObjectPooler::ReleaseAllPoolsObjects() {
    // Returning copies changes the vectors but adds or removes no key of the map, which keeps this
    // iteration valid.
    for (auto& entry : inUse) ReleaseHandedOut(entry.second);
}

// Counts references, so copies destroyed while queued are included until HandOut drops them. A
// null or unknown template gives 0.
std::size_t ObjectPooler::PooledCount(const engine::SceneObject* template_) {
    const auto found = template_ ? pools.find(template_->handle()) : pools.end();
    return found == pools.end() ? 0 : found->second.size();
}

std::size_t ObjectPooler::InUseCount(const engine::SceneObject* template_) {
    const auto found = template_ ? inUse.find(template_->handle()) : inUse.end();
    return found == inUse.end() ? 0 : found->second.size();
}

}  // namespace TarvoTools::Core::DesignPatterns

ENGINE_REGISTER_TYPE(TarvoTools::Core::DesignPatterns::ObjectPooler) { type.Base<engine::Behaviour>(); }
