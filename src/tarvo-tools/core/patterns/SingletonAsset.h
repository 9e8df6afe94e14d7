#pragma once
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "tarvo-tools/core/patterns/SingletonAssetAttribute.h"

namespace TarvoTools::Core::DesignPatterns {

template <class T = void>
class SingletonAsset;

/// Base of every settings asset loaded before the first scene (`SingletonAsset<T>`).
template <>
class SingletonAsset<void> : public engine::Asset {
public:
    /// Called once the asset is loaded at start-up; `SingletonAsset<T>` makes it the `Instance`.
    virtual void Initialize() {}
};

/// A settings asset loaded from the application's resources before the first scene, under the name
/// of its `SingletonAssetAttribute`, and then reached through `Instance()`. Register the class with
/// `TARVO_SINGLETON_ASSET` (SingletonRegistry.h) in its .cpp. A missing asset leaves `Instance()`
/// empty; so does releasing the content it came from.
template <class T>
class SingletonAsset : public SingletonAsset<void> {
public:
    static T* Instance() { return instance.Get(); }

    /// Stores this asset as the instance; a derived class that overrides it calls this version first.
    void Initialize() override { instance = static_cast<T*>(this); }

private:
    inline static engine::Ref<T> instance;
};

}  // namespace TarvoTools::Core::DesignPatterns
