#pragma once
#include <string_view>

namespace TarvoTools::Core::Build {

// Markers read by build and editing tools only; nothing at run time looks at them.

/// Names a compile-time symbol the build tooling may define.
struct ScriptingSymbolAttribute {
    std::string_view value;
};
/// Marks the type build tooling fills from the build settings.
struct SetupBuildSettingAttribute {};
/// Marks the type build tooling fills from the build settings' JSON form.
struct SetupBuildSettingJSONAttribute {};
/// Editing aids: hide a field from the normal inspector, pick a layer or a tag from a list.
struct HideInNormalInspectorAttribute {};
struct LayerDropdownAttribute {};
struct TagDropdownAttribute {};

}  // namespace TarvoTools::Core::Build
