#pragma once

namespace TarvoTools::Core::Build {

/// Target platform of a build.
enum class Platforms { iOs = 0, Android = 1 };

}  // namespace TarvoTools::Core::Build
