#pragma once
#include <cstdint>
#include <vector>

#include "convoys/RunningLevel.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "levels/LevelSceneStateMachine.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace engine {
class Spline;
}
namespace Convoys {
class Convoy;
}
namespace ChunkedSplines {
class Chunk;
class ChunkedSpline;
}
namespace Games {
class PlayerController;
class IntroCamera;
class ConvoyFollowCamera;
}  // namespace Games
namespace TarvoTools::QuillManager {
class LevelEvent;
}

namespace Levels {

/// The root of every level of the game. It owns the level's track, convoy, pusher and cameras and
/// runs the road of one level through six states: `Load` (until the track is built), `Intro` (the
/// convoy drives while the start screen waits for a tap), `Play`, then `Outro` (won) or `Lose`,
/// and `Unload`, which loads the next level. The level flow and the app reach it through
/// `Level<LevelSceneDefault>::Instance()`; gameplay below the level flow through the running level,
/// `Convoys::RunningLevel::Current()`.
class LevelSceneDefault : public LevelSceneStateMachine<LevelSceneDefault>, public Convoys::RunningLevel {
public:
    /// Until the level is built; ending it takes the level's analytics record.
    class Load final : public State<Load> {
    public:
        void OnEnd() override;
    };
    /// The start screen: waits for a tap, appends the level's chunk and blends to the follow
    /// camera; meanwhile keeps intro track ahead of the driving convoy.
    class Intro final : public State<Intro> {
    public:
        void OnStart() override;
        void OnUpdate() override;
    };
    /// The player pushes obstacles; 0.5 s of real time in, the life bar (on level 0 after the
    /// tutorial hand has gone).
    class Play final : public State<Play> {
    public:
        ~Play() override;
        void OnStart() override;
        void OnEnd() override;

    private:
        void OnLifeBarDelayEnd();
        void ShowLifeBar();
        /// Drops the pending delay and the subscription to the tutorial's hide.
        void Cancel();

        engine::Tween lifeBarDelay;
        engine::Ref<TarvoTools::Menus::Menu> tuto;
        engine::ListenerId tutoHideEnd;
    };
    /// Won: statistics, progress raised and saved, the win screen, then `Unload` 2 s after every
    /// surviving vehicle has parked.
    class Outro final : public State<Outro> {
    public:
        void OnStart() override;
    };
    /// Lost: the lose screen for 2 s, and longer while it holds an offer, then `Unload`; progress is
    /// unchanged unless the offer skipped the level.
    class Lose final : public State<Lose> {
    public:
        void OnStart() override;
    };
    /// Behind the loading background, destroys this level and loads the one for the player's
    /// progress.
    class Unload final : public State<Unload> {
    public:
        void OnStart() override;
    };

    /// The level's analytics record, set when `Load` ends; nullptr before.
    TarvoTools::QuillManager::LevelEvent* levelEvent = nullptr;
    engine::Ref<Games::PlayerController> playerController;
    engine::Ref<Convoys::Convoy> convoy;
    engine::Ref<ChunkedSplines::ChunkedSpline> chunkedSpline;
    /// Chunk templates used before and during the intro.
    std::vector<engine::TemplateRef> introChunks;
    /// The level's own piece of track, appended when the player taps to start.
    engine::TemplateRef levelChunk;
    /// Where the track starts, and its direction there.
    engine::Ref<engine::Transform> splineStart;
    /// Track length, world units, built before the intro.
    float splineStartDistance = 100.0f;
    /// Track kept ahead of the convoy during the intro, world units.
    float splineGenerateDistanceLeft = 50.0f;
    engine::Ref<Games::IntroCamera> introCamera;
    engine::Ref<Games::ConvoyFollowCamera> convoyFollowCamera;
    /// Parking paths handed out to arriving vehicles (the arrival replaces the list).
    std::vector<engine::Ref<engine::Spline>> arrivalSplines;
    /// Vehicles parked so far in the outro.
    std::int32_t vehiculeArrived = 0;
    /// `levelChunk`, built switched off when the level is loaded and appended at the tap.
    engine::Ref<ChunkedSplines::Chunk> preparedLevelChunk;

    TarvoTools::QuillManager::LevelEvent* LevelEvent() const { return levelEvent; }
    Games::PlayerController* PlayerController() const;
    Convoys::Convoy* Convoy() const override;
    ChunkedSplines::ChunkedSpline* ChunkedSpline() const override;
    Games::IntroCamera* IntroCamera() const;
    Games::ConvoyFollowCamera* ConvoyFollowCamera() const;
    /// The parking paths still to hand out.
    std::vector<engine::Ref<engine::Spline>>& ArrivalSplines() const { return *arrivalSplinesInUse; }

    /// Builds the states, becomes the running level and has its intro camera and the life bar follow
    /// the convoy.
    void Awake() override;
    /// Stops being the running level.
    void OnDestroy() override;
    /// Enters `Load`.
    void OnLoad() override;
    /// Builds `splineStartDistance` of track from random intro chunks, starts the pusher and the
    /// convoy, cuts to the intro camera and enters `Intro`.
    void OnLoaded() override;
    /// The arrival was reached: enters `Outro`, only from `Play`.
    void GoToOutro() override;
    /// The convoy has no vehicle left: enters `Lose`, only from `Play`.
    void GoToLose() override;
    /// The player skips the level from the lose screen (a rewarded offer): the level is reported as
    /// skipped, the player's level is raised and saved as a win would, and `Unload` loads the next
    /// one. Only from `Lose`; elsewhere a warning and nothing else, so a late reward cannot skip a
    /// level being played.
    void SkipLevel();
    /// A vehicle has parked: counts it and moves the win screen's bar to the share of starting
    /// vehicles parked, adding 100 to its score.
    void SetVehiculeArrived() override;
    /// Hands out parking paths from `splines` from now on: the level keeps that very list (it must
    /// outlive the level) and removes each path it hands out.
    void SetArrivalSplines(std::vector<engine::Ref<engine::Spline>>& splines) override { arrivalSplinesInUse = &splines; }
    /// A random parking path, removed from the list; nullptr, with the error logged, when none is left.
    engine::Spline* GetArrivalSpline() override;

protected:
    void BuildStates() override;

private:
    float TrackLength() const;
    /// Appends `chunk` to the track; false when that added no track.
    bool AppendChunk(const engine::TemplateRef& chunk);
    /// Appends a random intro chunk; false when there is none or it added no track.
    bool AppendIntroChunk();
    /// Appends intro chunks while the track is shorter than `length`, stopping when one adds none.
    void ExtendTrackTo(float length);
    /// Appends the level's own chunk, the one built at the load when there is one.
    void AppendLevelChunk();
    void LogMissingReferences() const;
    /// While this is the running level: the intro camera targets `moved`, the life bar floats over it.
    void FollowConvoy(Convoys::Convoy& moved);

    std::vector<engine::Ref<engine::Spline>>* arrivalSplinesInUse = &arrivalSplines;
};

}  // namespace Levels
