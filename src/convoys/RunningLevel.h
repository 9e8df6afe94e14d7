#pragma once

namespace Levels {
class LevelSceneDefault;
}
namespace ChunkedSplines {
class ChunkedSpline;
}

namespace Convoys {

/// The level being played, or nullptr when none is loaded (a convoy on its own, in a tool or test).
Levels::LevelSceneDefault* RunningLevel();
/// The running level's track, or nullptr when there is no level or it has no track.
ChunkedSplines::ChunkedSpline* RunningTrack();

}  // namespace Convoys
