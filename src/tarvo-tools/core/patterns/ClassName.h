#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace TarvoTools::Core::DesignPatterns {

/// The full name of a class, namespaces and class joined by dots
/// ("TarvoTools.CameraManager.CameraManager"): the name auto-created objects and log lines use.
std::string FullClassName(std::type_index type);

template <class T>
std::string FullClassName() {
    return FullClassName(std::type_index(typeid(T)));
}

}  // namespace TarvoTools::Core::DesignPatterns
