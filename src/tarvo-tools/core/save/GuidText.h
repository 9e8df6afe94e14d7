#pragma once
#include <string>

namespace TarvoTools::Core::Save {

/// A fresh random GUID in its canonical 36-character text form (lower-case hexadecimal in groups
/// 8-4-4-4-12), drawn from the engine's shared generator so a seeded run replays.
std::string NewGuidText();

}  // namespace TarvoTools::Core::Save
