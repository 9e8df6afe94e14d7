// Feeds arbitrary bytes as the remote-settings file to the local back-end, then hands every served
// value to a remotely settable field of each kind, as the remote-config component does. A value a
// field takes must read back from the field's own text unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/LocalRemoteSettings.h"
#include "support/Scratch.h"
#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

namespace {

using TarvoTools::RemoteConfigs::RemoteConfigAttribute;

int intValue = 0;
float floatValue = 0.0f;
bool boolValue = false;
std::string stringValue;

const RemoteConfigAttribute fields[] = {
    {"Int", "an int field", &intValue},
    {"Float", "a float field", &floatValue},
    {"Bool", "a bool field", &boolValue},
    {"String", "a text field", &stringValue},
};

/// Keys the seed files serve, plus the A/B test ids, which are read apart from the values.
constexpr std::string_view kKeys[] = {"Int", "Float", "Bool", "String", "InterEvery", "a", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzzing::ScratchFolder() / "remote-config.json";
    fuzzing::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    auto& settings = engine::services::LocalRemoteSettings::Shared();
    settings.Reset();
    settings.SetRemoteConfigFile(file);
    settings.Start();
    settings.Tick();
    fuzzing::Check(settings.IsRemoteConfigsReady(), "remote settings are ready on the tick after the start");
    std::string served[std::size(kKeys) + 2];
    for (std::size_t i = 0; i < std::size(kKeys); ++i) served[i] = settings.GetRemoteConfigsValueAsString(kKeys[i], "-");
    served[std::size(kKeys)] = settings.ABTestId();
    served[std::size(kKeys) + 1] = settings.ABTestVariantId();
    for (const std::string& text : served) {
        for (const RemoteConfigAttribute& field : fields) {
            if (!field.SetFromText(text)) continue;
            const std::string written = field.ValueText();
            fuzzing::Check(field.SetFromText(written), "a remote value a field took reads back from the field's text");
            fuzzing::Check(field.ValueText() == written, "a remote value reads back unchanged");
        }
    }
    settings.Reset();
    return 0;
}
