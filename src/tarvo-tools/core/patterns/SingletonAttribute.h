#pragma once

namespace TarvoTools::Core::DesignPatterns {

/// Whether a singleton's scene object survives scene loads.
enum class DontDestroyOnLoadMode { Enable = 0, Disable = 1 };
/// What happens to a second instance: it replaces the live one, or it is removed again.
enum class MultipleInstanceMode { Replace = 0, Ignore = 1 };
/// Whether reading `Instance` creates an instance when none exists.
enum class AutoCreateMode { Enable = 0, Disable = 1 };
/// What removing an instance destroys: the component alone or its whole scene object.
enum class DestroyMode { Component = 0, SceneObject = 1 };

/// The rules of one `Singleton<T>` class. A class (or one of its bases) states its own with
///
///     static constexpr SingletonAttribute singletonAttribute{.MultipleInstance = MultipleInstanceMode::Replace};
///
/// and every class without one uses these defaults.
struct SingletonAttribute {
    DontDestroyOnLoadMode DontDestroyOnLoad = DontDestroyOnLoadMode::Enable;
    MultipleInstanceMode MultipleInstance = MultipleInstanceMode::Ignore;
    AutoCreateMode AutoCreate = AutoCreateMode::Enable;
    DestroyMode Destroy = DestroyMode::Component;
};

/// The attribute `T` declares (directly or through a base), else the defaults.
template <class T>
constexpr SingletonAttribute SingletonAttributeOf() {
    if constexpr (requires { T::singletonAttribute; })
        return T::singletonAttribute;
    else
        return SingletonAttribute{};
}

}  // namespace TarvoTools::Core::DesignPatterns
