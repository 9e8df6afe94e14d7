#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tarvo-tools/core/patterns/ClassName.h"
#include "tarvo-tools/core/patterns/SingletonAsset.h"
#include "tarvo-tools/core/patterns/SingletonAutoInitialize.h"

namespace TarvoTools::Core::DesignPatterns {

/// The classes created before the first scene: every `SingletonAutoInitialize<T>` and every
/// `SingletonAsset<T>` registered by the macros below. The engine's start-up hooks
/// ("TarvoTools.Core.SingletonAsset", then "TarvoTools.Core.SingletonAutoInitialize") run both lists
/// once per application start; once the application has started quitting they create nothing.
class SingletonRegistry {
public:
    using Create = void (*)();

    struct Entry {
        std::type_index type;
        Create create;
    };

    static void AddAutoInitialize(std::type_index type, Create create);
    static void AddAsset(std::type_index type, Create create);

    /// For each registered service class: a scene object named after the class, in the persistent
    /// scene, holding a fresh component.
    static void CreateAutoInitialized();
    /// For each registered asset class: loads its resource and, when it exists, calls `Initialize()`.
    static void LoadAssets();

    /// Full class names of the registered classes, in registration order.
    static std::vector<std::string> autoInitializeClasses();
    static std::vector<std::string> assetClasses();

    template <class T>
    static void CreateAutoInitializedOf() {
        const std::string name = FullClassName<T>();
        engine::SceneObject* host = engine::SceneObject::Create(name, engine::SceneManager::persistentScene());
        host->AddComponent<T>();
    }

    template <class T>
    static void LoadAssetOf() {
        if (T* asset = engine::Resources::Load<T>(T::singletonAssetAttribute.filename)) asset->Initialize();
    }

    template <class T>
    struct AutoInitializeRegistrar {
        static_assert(std::is_base_of_v<SingletonAutoInitialize<T>, T>,
                      "TARVO_SINGLETON_AUTO_INITIALIZE needs a class derived from SingletonAutoInitialize<T>");
        static_assert(!std::is_abstract_v<T>, "an abstract class can't be created automatically");
        AutoInitializeRegistrar() { AddAutoInitialize(typeid(T), &CreateAutoInitializedOf<T>); }
    };

    template <class T>
    struct AssetRegistrar {
        static_assert(std::is_base_of_v<SingletonAsset<T>, T>,
                      "TARVO_SINGLETON_ASSET needs a class derived from SingletonAsset<T>");
        static_assert(requires { T::singletonAssetAttribute.filename; },
                      "TARVO_SINGLETON_ASSET needs a SingletonAssetAttribute naming the resource");
        AssetRegistrar() { AddAsset(typeid(T), &LoadAssetOf<T>); }
    };
};

}  // namespace TarvoTools::Core::DesignPatterns

#define TARVO_SINGLETON_CONCAT_INNER(a, b) a##b
#define TARVO_SINGLETON_CONCAT(a, b) TARVO_SINGLETON_CONCAT_INNER(a, b)

/// Registers a `SingletonAutoInitialize<T>` class for creation before the first scene. Use once, at
/// file scope of the class's .cpp.
#define TARVO_SINGLETON_AUTO_INITIALIZE(T)                                                                \
    [[maybe_unused]] static const ::TarvoTools::Core::DesignPatterns::SingletonRegistry::AutoInitializeRegistrar<T> \
        TARVO_SINGLETON_CONCAT(tarvoAutoInitializeRegistrar_, __LINE__)

/// Registers a `SingletonAsset<T>` class for loading before the first scene. Use once, at file scope
/// of the class's .cpp.
#define TARVO_SINGLETON_ASSET(T)                                                                          \
    [[maybe_unused]] static const ::TarvoTools::Core::DesignPatterns::SingletonRegistry::AssetRegistrar<T> \
        TARVO_SINGLETON_CONCAT(tarvoAssetRegistrar_, __LINE__)
