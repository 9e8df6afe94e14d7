#pragma once

namespace TarvoTools::QuillManager {

/// Which way a waiting icon spins: `Right` turns towards positive angles, `Left` towards negative ones.
enum class RotationDirections { Right = 0, Left = 1 };

}  // namespace TarvoTools::QuillManager
