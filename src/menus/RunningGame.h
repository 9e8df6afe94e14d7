#pragma once

namespace Convoys {
class Convoy;
}

namespace Menus {

/// The convoy of the level being played, or nullptr when no level (or no convoy) is loaded.
Convoys::Convoy* RunningConvoy();

}  // namespace Menus
