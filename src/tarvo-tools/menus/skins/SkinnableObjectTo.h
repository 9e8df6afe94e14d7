#pragma once
#include <typeinfo>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace TarvoTools::Menus::Skins {

/// Makes a component (`toObject`) follow a skin asset (`skinnableObject`): while this behaviour is
/// enabled it is subscribed, so the target takes the current value when it is enabled and every new
/// one as it is set. Disabled or destroyed, it keeps no subscription, so a skin asset never calls a
/// target that is gone.
template <class TSkinnable, class TValue, class TTarget>
class SkinnableObjectTo : public engine::Behaviour {
public:
    void OnEnable() override {
        subscribedTo = skinnableObject;
        if (TSkinnable* skin = subscribedTo.Get()) skin->Subscribe(Handler());
    }
    void OnDisable() override {
        if (TSkinnable* skin = subscribedTo.Get()) skin->Unsubscibe(Handler());
        subscribedTo.Reset();
    }

    engine::Ref<TSkinnable> skinnableObject;
    engine::Ref<TTarget> toObject;

protected:
    /// Shows a new skin value on the target.
    virtual void OnSkinnableObjectChanged(TValue value) = 0;

    /// The target, or nullptr with the fault logged (a skin never touches a missing target).
    TTarget* Target() const {
        TTarget* target = toObject.Get();
        if (!target)
            engine::Log::Error(engine::Log::Format("{0} on \"{1}\": no toObject to apply the skin to",
                                                   engine::TypeRegistry::NameOf(typeid(*this)), name()));
        return target;
    }

private:
    typename TSkinnable::Handler Handler() { return {this, &SkinnableObjectTo::OnSkinnableObjectChanged}; }

    /// The asset subscribed to, so the same one is left even if the field changed meanwhile.
    engine::Ref<TSkinnable> subscribedTo;
};

}  // namespace TarvoTools::Menus::Skins
