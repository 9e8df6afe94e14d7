#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "brisk/patterns/SingletonAutoLoad.h"
#include "engine/core/SceneObject.h"

namespace BriskKit::DesignPatterns {

/// The classes deriving from `SingletonAutoLoad<>` that the start-up hook creates before the first
/// scene. Classes enter it through `BRISK_REGISTER_SINGLETON_AUTOLOAD`, so no call site lists them.
class SingletonAutoLoadRegistry {
public:
    /// Adds one object of `T` to a scene object.
    using AddComponent = void (*)(engine::SceneObject& sceneObject);

    /// Records a class under its full name; a name registered twice is refused with an error.
    static void Register(std::string fullName, AddComponent addComponent);
    /// Full names of the registered classes, in the order `CreateAll` creates them (by name).
    static std::vector<std::string> names();
    /// For every registered class: a scene object named after the class in the persistent
    /// "DontDestroyOnLoad" scene, with one component of that class. The start-up hook calls it once.
    static void CreateAll();

    template <class T>
    struct Registrar {
        static_assert(std::is_base_of_v<SingletonAutoLoad<>, T>, "registered classes derive from SingletonAutoLoad<T>");
        static_assert(!std::is_abstract_v<T>, "only concrete classes are auto-loaded");
        explicit Registrar(const char* fullName) {
            Register(fullName, [](engine::SceneObject& sceneObject) { sceneObject.AddComponent<T>(); });
        }
    };
};

}  // namespace BriskKit::DesignPatterns

#define BRISK_AUTOLOAD_CONCAT_INNER(a, b) a##b
#define BRISK_AUTOLOAD_CONCAT(a, b) BRISK_AUTOLOAD_CONCAT_INNER(a, b)

/// Registers a concrete auto-loaded singleton class, written fully qualified (the name of its scene
/// object). Use once, at file scope of the class's .cpp file.
#define BRISK_REGISTER_SINGLETON_AUTOLOAD(T)                                                           \
    [[maybe_unused]] static const ::BriskKit::DesignPatterns::SingletonAutoLoadRegistry::Registrar<T> \
        BRISK_AUTOLOAD_CONCAT(briskAutoLoadRegistrar_, __LINE__){#T}
