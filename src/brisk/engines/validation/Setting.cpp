/*
 * Registers the setting's fields by name for the type registry and keeps track of the instance
 * that the queries share. `Share` replaces a static reference, and `Shared` reads it on each call,
 * so a change takes effect at the next lookup.
 */
#include "brisk/engines/validation/Setting.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resets.h"

ENGINE_REGISTER_TYPE(BriskEngines::Setting) {
    type.Base<engine::Asset>();
    type.Field("clockName", &BriskEngines::Setting::clockName);
    type.Field("collisionMax", &BriskEngines::Setting::collisionMax);
    type.Field("raycastHitMax", &BriskEngines::Setting::raycastHitMax);
    type.Field("searchProbingBackstepDistance", &BriskEngines::Setting::searchProbingBackstepDistance);
    type.Field("collisionOffsetNormal", &BriskEngines::Setting::collisionOffsetNormal);
    type.Field("collisionOffsetExtra", &BriskEngines::Setting::collisionOffsetExtra);
    type.Field("defaultValidateIteration", &BriskEngines::Setting::defaultValidateIteration);
}

namespace BriskEngines {
namespace {

// A function-local static, so it is ready even when another file's static initializer asks for the
// setting first.
engine::Ref<const Setting>& SharedSetting() {
    static engine::Ref<const Setting> shared;
    return shared;
}

const Setting& BuiltInSetting() {
    // Never destroyed: it must outlive every query made while the process shuts down.
    static const Setting* builtIn = new Setting();
    return *builtIn;
}

}  // namespace

const Setting& Setting::Shared() {
    // Looked up again on each call: once the reference yields nothing, the built-in values take
    // over.
    if (const Setting* shared = SharedSetting().Get()) return *shared;
    return BuiltInSetting();
}

void Setting::Share(const Setting* setting) { SharedSetting() = setting; }

namespace {

// The reset callback drops the shared asset, so the built-in values apply until `Share` is called
// again.
const engine::Resets::Registrar reset{"brisk.validation-setting", [] { Setting::Share(nullptr); }};

}  // namespace

// Zero is accepted, and both fields are checked independently, so one asset can report two
// problems.
std::vector<std::string> Setting::Problems() const {
    std::vector<std::string> problems;
    if (collisionMax < 0) problems.push_back(engine::Log::Format("collisionMax is {0}; it must be 0 or more", collisionMax));
    if (raycastHitMax < 0) problems.push_back(engine::Log::Format("raycastHitMax is {0}; it must be 0 or more", raycastHitMax));
    return problems;
}

}  // namespace BriskEngines
