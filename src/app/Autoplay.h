#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Convoys::Interactables::Modules {
class Obstacle;
}
namespace Levels {
class LevelSceneDefault;
}
namespace QuillSDK {
class DebugInterstitial;
}

namespace app {

/// The `--autoplay` bot. It plays like a person: it looks at the world (where the convoy, the pusher
/// and the obstacles are) but acts only through injected touches on finger 0. It taps the start
/// screen, then keeps a finger down and drags it so the pusher reaches the nearest obstacle that
/// threatens the convoy from the road's side and shoves it off the road; with nothing to clear it
/// parks the pusher on the road ahead of the convoy. Between levels it lifts its finger. An ad on
/// screen is skipped as a player skips it: the bot waits for its close button and taps it.
class Autoplay {
public:
    enum class Style {
        /// Taps the start screen, then pushes obstacles off the road.
        Steers,
        /// Taps the start screen and never touches the screen again: the idle player every level
        /// must defeat.
        TapsOnly,
    };

    explicit Autoplay(Style style = Style::Steers);

    /// Looks at this frame's world and queues the touches of the next frame.
    void Step();

private:
    /// An obstacle the bot keeps an eye on, with where it was along the road when last measured.
    struct Watched {
        engine::Ref<Convoys::Interactables::Modules::Obstacle> obstacle;
        engine::Vector3 at;
        float along = 0.0f;
        /// Distance from the road's centre line.
        float offRoad = 0.0f;
        bool measured = false;
    };

    /// Where the pusher should head now, in world space (on the ground plane).
    /// `body` is where the pusher's body is now (its target runs ahead of it, through obstacles).
    engine::Vector3 PlanTarget(Levels::LevelSceneDefault& level, engine::Vector3 body, float pusherRadius);
    /// The armed obstacle nearest ahead of the convoy within the road's corridor, or nullptr.
    Watched* NearestThreat(Levels::LevelSceneDefault& level);
    /// Taps the ad's close button once it can be pressed; false when no ad is on screen.
    bool SkipAd();
    void Press(engine::Vector2 position);
    void Move(engine::Vector2 position);
    void Lift();

    /// Collects the obstacles now in the scenes, for a track `trackLength` long.
    void Rescan(Levels::LevelSceneDefault& level, float trackLength);

    std::vector<Convoys::Interactables::Modules::Obstacle*> found_;
    std::vector<Watched> obstacles_;
    engine::Ref<Levels::LevelSceneDefault> scannedLevel_;
    float scannedTrackLength_ = 0.0f;
    /// The ad screen last seen: while it is up, the bot looks at it again instead of searching
    /// every object of the scenes each frame.
    engine::Ref<QuillSDK::DebugInterstitial> adScreen_;
    /// The obstacle the pusher is shoving, once it came in from the road's side.
    engine::Ref<Convoys::Interactables::Modules::Obstacle> pushing_;
    Style style_;
    bool fingerDown_ = false;
    engine::Vector2 finger_;
    /// Frames the finger stays down for the start screen's tap.
    int tapFrames_ = 0;
};

}  // namespace app
