#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// What checking a content folder found.
struct ContentValidation {
    std::size_t filesChecked = 0;
    /// Every problem, once each, in file order: "<file>: <object path> › <field>: <what>".
    std::vector<std::string> problems;
};

/// Loads every scene, template and settings asset under `assetsRoot` (its `scenes/`, `templates/`
/// and `resources/` folders) and resolves every reference, without running any game hook: objects
/// are built with awakening held back and destroyed before it resumes. Faults in the type
/// registrations are listed too.
ContentValidation ValidateContent(const std::filesystem::path& assetsRoot);

}  // namespace engine
