#pragma once
#include <string>

#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

namespace QuillSDK {

/// One remotely settable field as the remote-settings component tracks it.
struct RemoteConfig {
    std::string key;
    std::string description;
    /// "Int", "Float", "Bool" or "String".
    std::string type;
    /// The last value set, as text (the served text, also when it could not be read).
    std::string value;
    /// The field it drives.
    const TarvoTools::RemoteConfigs::RemoteConfigAttribute* field = nullptr;
};

/// A key and value used instead of the service's in debug mode.
struct DebugRemoteConfig {
    std::string key;
    std::string value;
};

}  // namespace QuillSDK
