#pragma once

namespace TarvoTools::Core::Build {

/// Kind of build: the advertising layer paces and debugs differently for each.
enum class BuildTypes { Development = 0, UA = 1, SoftLaunch = 2, Launch = 3 };

}  // namespace TarvoTools::Core::Build
