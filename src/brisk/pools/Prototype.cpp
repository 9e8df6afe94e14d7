/*
 * Clones a template object and recycles the clones through a stack held by the template. Taking a
 * clone pops the stack first and copies the template only when no live clone is left there.
 * Returning one goes through the clone's link to its template, which deactivates it and pushes it
 * back. That link is also what tells a clone from a template.
 */
#include "brisk/pools/Prototype.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(BriskKit::Prototype) { type.Base<engine::Behaviour>(); }

namespace BriskKit {

void Prototype::Start() {
    // Clones carry this component too; their link to the template keeps them from hiding
    // themselves here.
    if (isOriginalPrototype()) sceneObject().SetActive(false);
}

engine::SceneObject* Prototype::TakeClone() {
    // Pops from the back, so the last returned clone goes out first. Dead references are dropped
    // on the way: with live A below destroyed B, B is discarded and A is returned.
    while (!_instancePool.empty()) {
        Prototype* kept = _instancePool.back().Get();
        _instancePool.pop_back();
        if (!kept) continue;  // destroyed while it was kept
        kept->sceneObject().SetActive(true);
        return &kept->sceneObject();
    }
    return MakeClone();
}

engine::SceneObject* Prototype::MakeClone() {
    const engine::Transform& source = transform();
    engine::SceneObject* clone = engine::Instantiate(&sceneObject(), source.parent());
    if (!clone) return nullptr;  // the engine logged why
    engine::Transform& target = clone->transform();
    const auto* sourceRect = dynamic_cast<const engine::RectTransform*>(&source);
    // Anchors, pivot and size are copied only when both sides have a RectTransform; plain
    // transforms skip this.
    if (auto* targetRect = dynamic_cast<engine::RectTransform*>(&target); sourceRect && targetRect) {
        targetRect->SetAnchorMin(sourceRect->anchorMin());
        targetRect->SetAnchorMax(sourceRect->anchorMax());
        targetRect->SetPivot(sourceRect->pivot());
        targetRect->SetSizeDelta(sourceRect->sizeDelta());
    }
    target.SetLocalPosition(source.localPosition());
    target.SetLocalRotation(source.localRotation());
    target.SetLocalScale(source.localScale());
    // Must be set before the clone's Start runs, or it would count as a template and deactivate
    // itself.
    if (Prototype* cloned = clone->GetComponent<Prototype>()) cloned->_originalPrototype = this;
    clone->SetActive(true);
    return clone;
}

void Prototype::ReturnToPool() {
    if (Prototype* original = originalPrototype()) {
        original->AddToPool(*this);
        return;
    }
    engine::Log::Error(
        "Can't return to pool because the original prototype doesn't exist. Is this prototype the original?");
    engine::Object::Destroy(&sceneObject());
}

void Prototype::AddToPool(Prototype& instance) {
    if (!isOriginalPrototype())
        engine::Log::Error("Adding " + instance.sceneObject().name() + " to prototype pool of " + sceneObject().name() +
                           " but this appears to be an instance itself?");
    instance.sceneObject().SetActive(false);
    _instancePool.push_back(&instance);
    // Raised last, when the clone is already inactive and available for reuse, so a listener may
    // see it handed out again.
    instance.OnReturnToPool.Dispatch();
}

void Prototype::OnDestroy() {
    for (const engine::Ref<Prototype>& kept : _instancePool)
        if (Prototype* clone = kept.Get()) engine::Object::Destroy(&clone->sceneObject());
    _instancePool.clear();
}

}  // namespace BriskKit
