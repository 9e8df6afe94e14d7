#pragma once
#include <string_view>

namespace TarvoTools::Core::DesignPatterns {

/// The resource name a `SingletonAsset<T>` class is loaded from. A class (or one of its bases)
/// declares it as `static constexpr SingletonAssetAttribute singletonAssetAttribute{"GameSettings"};`.
struct SingletonAssetAttribute {
    std::string_view filename;
};

}  // namespace TarvoTools::Core::DesignPatterns
