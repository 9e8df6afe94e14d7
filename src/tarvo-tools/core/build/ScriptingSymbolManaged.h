#pragma once
#include "tarvo-tools/core/patterns/SingletonAsset.h"

namespace TarvoTools::Core::Build {

/// The settings asset "ScriptingSymbolManaged" that build tooling keeps its symbol choices in; it
/// carries no data at run time.
class ScriptingSymbolManaged : public DesignPatterns::SingletonAsset<ScriptingSymbolManaged> {
public:
    static constexpr DesignPatterns::SingletonAssetAttribute singletonAssetAttribute{"ScriptingSymbolManaged"};
};

}  // namespace TarvoTools::Core::Build
