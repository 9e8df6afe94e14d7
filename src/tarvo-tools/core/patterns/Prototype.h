#pragma once
#include <algorithm>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace TarvoTools::Core::DesignPatterns {

/// A scene component that is a hidden template of itself: `Clone()` hands out a copy placed like the
/// template (same parent, local position, rotation and scale, and for UI elements the same anchors,
/// pivot and size), and `Unclone()` hides a copy and returns it to the template's pool, from which the
/// next `Clone()` takes it again (last in, first out) as it was left. A component placed in a scene by
/// hand is a template. `T` is the derived class itself and must be a registered type, since copies are
/// made through its field table.
///
/// A derived class that overrides `Start` or `OnDestroy` calls this class's version first.
template <class T>
class Prototype : public engine::Behaviour {
public:
    /// True for a template, false for a copy.
    bool IsOriginal() const { return clonedFrom.Get() == nullptr; }
    /// The template at the root of the copies' chain (this component for a template).
    T* Original() {
        Prototype* current = this;
        while (T* source = current->clonedFrom.Get()) current = source;
        return static_cast<T*>(current);
    }

    /// A pooled copy if this component's pool holds one, else a new copy; active, after `OnClone()`.
    /// nullptr, with the reason logged, when the copy can't be made.
    T* Clone() {
        T* copy = TakePooled();
        if (!copy) copy = MakeCopy();
        if (!copy) return nullptr;
        copy->sceneObject().SetActive(true);
        static_cast<Prototype*>(copy)->OnClone();
        return copy;
    }

    /// Returns a copy to its template's pool: hidden, after `OnUnclone()`. A template, or a copy that
    /// is already pooled (so it is never handed out twice), ignores it.
    void Unclone() {
        if (IsOriginal()) return;
        T* original = Original();
        if (original->IsPooled(Self())) return;
        sceneObject().SetActive(false);
        OnUnclone();
        original->poolClones.push_back(Self());
    }

    /// Start handler: a template hides its own scene object.
    void Start() override {
        if (IsOriginal()) sceneObject().SetActive(false);
    }

    /// Destruction handler: a template destroys the copies in its pool (copies handed out stay).
    void OnDestroy() override {
        for (const engine::Ref<T>& pooled : poolClones)
            if (T* copy = pooled.Get()) engine::Object::Destroy(&copy->sceneObject());
        poolClones.clear();
    }

    /// Inactive copies kept for reuse, the next one to hand out last.
    const std::vector<engine::Ref<T>>& PoolClones() const { return poolClones; }

protected:
    /// Called on a copy each time it is handed out.
    virtual void OnClone() = 0;
    /// Called on a copy each time it returns to the pool.
    virtual void OnUnclone() = 0;

private:
    T* Self() { return static_cast<T*>(this); }

    bool IsPooled(const T* copy) const {
        return std::any_of(poolClones.begin(), poolClones.end(),
                           [copy](const engine::Ref<T>& pooled) { return pooled.Get() == copy; });
    }

    /// The most recently pooled copy still alive; copies destroyed meanwhile are dropped.
    T* TakePooled() {
        while (!poolClones.empty()) {
            T* copy = poolClones.back().Get();
            poolClones.pop_back();
            if (copy) return copy;
        }
        return nullptr;
    }

    T* MakeCopy() {
        engine::Transform& source = transform();
        T* copy = engine::Instantiate(Self(), source.parent());
        if (!copy) return nullptr;
        engine::Transform& placed = copy->transform();
        placed.SetLocalPosition(source.localPosition());
        placed.SetLocalRotation(source.localRotation());
        placed.SetLocalScale(source.localScale());
        const auto* sourceRect = dynamic_cast<const engine::RectTransform*>(&source);
        if (auto* placedRect = dynamic_cast<engine::RectTransform*>(&placed); sourceRect && placedRect) {
            placedRect->SetAnchorMin(sourceRect->anchorMin());
            placedRect->SetAnchorMax(sourceRect->anchorMax());
            placedRect->SetPivot(sourceRect->pivot());
            placedRect->SetSizeDelta(sourceRect->sizeDelta());
        }
        copy->clonedFrom = Self();
        return copy;
    }

    /// The component this copy was made from; empty for a template.
    engine::Ref<T> clonedFrom;
    std::vector<engine::Ref<T>> poolClones;
};

}  // namespace TarvoTools::Core::DesignPatterns
