#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/signals/ASignal.h"

namespace BriskKit {

/// Turns its scene object into a hidden template that clones itself on demand and keeps returned
/// clones for reuse, the most recently returned first. The template hides itself when it starts;
/// destroying it destroys the clones it keeps (clones out in the scene stay).
class Prototype : public engine::Behaviour {
public:
    /// Raised on a clone when it is put back into its template's pool.
    engine::ASignalT<> OnReturnToPool;

    /// True for a template: an object not cloned from a live template.
    bool isOriginalPrototype() const { return !_originalPrototype; }
    /// The template this clone came from; nullptr for a template.
    Prototype* originalPrototype() const { return _originalPrototype.Get(); }

    /// A ready, active clone as its component `T`: a kept clone if there is one (its transform as it
    /// was returned), else a new copy beside the template with the template's local transform.
    template <class T>
    T* Instantiate() {
        engine::SceneObject* clone = TakeClone();
        return clone ? clone->GetComponent<T>() : nullptr;
    }

    /// Puts this clone back into its template's pool. Called on a template (or a clone whose
    /// template is gone), logs an error and destroys this object.
    void ReturnToPool();

    /// The component `T` of the template, or of this object itself when it is the template.
    template <class T>
    T* GetOriginal() const {
        const Prototype* source = isOriginalPrototype() ? this : originalPrototype();
        return source->sceneObject().GetComponent<T>();
    }

    /// Clones kept for reuse.
    std::size_t PooledCount() const { return _instancePool.size(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::SceneObject* TakeClone();
    engine::SceneObject* MakeClone();
    void AddToPool(Prototype& instance);

    engine::Ref<Prototype> _originalPrototype;
    std::vector<engine::Ref<Prototype>> _instancePool;
};

}  // namespace BriskKit
