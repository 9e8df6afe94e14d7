/*
 * Takes a level from its creation to its unload by building its track, starting its vehicles and
 * choosing when its state changes. `Awake` builds the states, `OnLoad` enters the first one, and
 * `OnLoaded` lays track, starts the pusher, convoy and intro camera, then enters `Intro`. The
 * later requests to win, lose or skip test the current state first, so a late or repeated one
 * leaves the level as it is. Missing references are logged once and then stepped over, which is
 * why the code tests pointers throughout.
 */
#include "levels/LevelSceneDefault.h"

#include <memory>
#include <string>

#include "convoys/Convoy.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/signals/Signals.h"
#include "engine/spline/Spline.h"
#include "game/ConvoyFollowCamera.h"
#include "game/IntroCamera.h"
#include "game/PlayerController.h"
#include "levels/Game.h"
#include "levels/GameMenus.h"
#include "menus/LifeBar.h"
#include "menus/Win.h"
#include "tarvo-tools/core/extensions/ListX.h"
#include "tarvo-tools/quill-manager/LevelEvent.h"
#include "track/ChunkedSpline.h"

namespace Levels {

namespace {
/// Score the win screen adds for each parked vehicle.
constexpr std::int32_t scorePerArrivedVehicule = 100;
}  // namespace

// These accessors resolve their reference at the call and can give nullptr, so a result is tested
// before use and not kept across frames.
Games::PlayerController* LevelSceneDefault::PlayerController() const { return playerController.Get(); }
Convoys::Convoy* LevelSceneDefault::Convoy() const { return convoy.Get(); }
ChunkedSplines::ChunkedSpline* LevelSceneDefault::ChunkedSpline() const { return chunkedSpline.Get(); }
Games::IntroCamera* LevelSceneDefault::IntroCamera() const { return introCamera.Get(); }
Games::ConvoyFollowCamera* LevelSceneDefault::ConvoyFollowCamera() const { return convoyFollowCamera.Get(); }

// Adding a state does not enter it: no state is current until `OnLoad` switches to `Load`.
// Switches look states up by exact class, so the order here does not matter.
void LevelSceneDefault::BuildStates() {
    AddState(std::make_shared<Load>());
    AddState(std::make_shared<Intro>());
    AddState(std::make_shared<Play>());
    AddState(std::make_shared<Outro>());
    AddState(std::make_shared<Lose>());
    AddState(std::make_shared<Unload>());
}

void LevelSceneDefault::Awake() {
    // The base call runs `BuildStates`, so the states exist before this level can be reached as
    // the running one.
    LevelSceneStateMachine<LevelSceneDefault>::Awake();
    Enter(*this, *this);
    engine::Signals::Get<Convoys::Convoy::OnMove>().AddListener(engine::Ref<engine::Object>(this),
                                                                 [this](Convoys::Convoy& moved) { FollowConvoy(moved); });
}

void LevelSceneDefault::OnDestroy() {
    Leave(*this);
    LevelSceneStateMachine<LevelSceneDefault>::OnDestroy();
}

void LevelSceneDefault::FollowConvoy(Convoys::Convoy& moved) {
    // The signal is fetched by its type, not from this level's convoy, so a move can arrive while
    // this is not the running level.
    if (Current() != this) return;
    if (Games::IntroCamera* camera = IntroCamera()) camera->UpdateTargets(&moved.transform());
    if (TarvoTools::Menus::MenuManager* menus = TarvoTools::Menus::MenuManager::LiveInstance())
        if (auto* lifeBar = menus->MenuList().LifeBar<Menus::LifeBar>()) lifeBar->UpdateFloatingLifePosition(moved.transform().position(), false);
}

void LevelSceneDefault::OnLoad() { SwitchToState<Load>(); }

void LevelSceneDefault::OnLoaded() {
    LogMissingReferences();
    // The start is set before the first intro chunk is appended below.
    if (ChunkedSplines::ChunkedSpline* track = ChunkedSpline(); track && splineStart)
        track->SetStart(splineStart->position(), splineStart->forward());
    ExtendTrackTo(splineStartDistance);
    // The extension can stop short when there is no track, no intro chunk, a chunk that adds
    // nothing, or a quit request. The error is logged and the load still goes on.
    if (TrackLength() < splineStartDistance)
        engine::Log::Error(engine::Log::Format(
            "LevelSceneDefault \"{0}\": the track is {1} units long, short of splineStartDistance {2}; check chunkedSpline and introChunks",
            name(), TrackLength(), splineStartDistance));
    // The level's chunk is built now, in the load's frame, and only woken at the tap.
    if (ChunkedSplines::ChunkedSpline* track = ChunkedSpline(); track && levelChunk)
        preparedLevelChunk = track->PrepareChunk(levelChunk);
    // The ground of the first stretch is walkable before the intro, not at the first touch of play.
    engine::NavMesh::BakePending();
    if (Games::PlayerController* pusher = PlayerController()) {
        pusher->Initialize();
        pusher->SetIsMoving(true);
    }
    if (Convoys::Convoy* leader = Convoy()) {
        leader->Initialize();
        leader->SetIsMoving(true);
    }
    if (Games::IntroCamera* camera = IntroCamera()) {
        camera->Transition(0.0f);
        if (Convoys::Convoy* leader = Convoy()) camera->InitializeTargets(&leader->transform());
    }
    // Last, because the switch runs the new state's `OnStart` before it returns, and that state
    // needs the track, vehicles and camera prepared above.
    SwitchToState<Intro>();
}

void LevelSceneDefault::GoToOutro() {
    // The first test matters: with no current state and no `Play` state, two null pointers would
    // compare equal. As the switch is immediate, the first of `GoToOutro` and `GoToLose` to arrive
    // wins, and the other finds `Play` already left.
    if (CurrentState() && CurrentState() == GetState<Play>()) SwitchToState<Outro>();
}

void LevelSceneDefault::GoToLose() {
    if (CurrentState() && CurrentState() == GetState<Play>()) SwitchToState<Lose>();
}

void LevelSceneDefault::SkipLevel() {
    if (!CurrentState() || CurrentState() != GetState<Lose>()) {
        engine::Log::Warning("LevelSceneDefault.SkipLevel: only a lost level can be skipped; the level goes on");
        return;
    }
    if (levelEvent) levelEvent->Skip();
    // Progress is raised before the switch, because `Unload` picks the next level from it; in the
    // other order the lost level could be loaded again.
    if (Games::Game* game = Games::Game::Instance()) game->AdvanceLevel();
    SwitchToState<Unload>();
}

void LevelSceneDefault::SetVehiculeArrived() {
    // The count rises even when there is no win screen or convoy to show it. The share is taken of
    // the starting vehicles, so 3 parked out of 4 gives 0.75, and a vehicle lost on the road keeps
    // the bar below full.
    ++vehiculeArrived;
    Menus::Win* win = GameMenus().Win<Menus::Win>();
    const Convoys::Convoy* leader = Convoy();
    if (win && leader)
        win->UpdateProgression(static_cast<float>(vehiculeArrived) / static_cast<float>(leader->LifeStart()),
                               scorePerArrivedVehicule);
}

engine::Spline* LevelSceneDefault::GetArrivalSpline() {
    // A reference, so the erase below shortens the very list given to `SetArrivalSplines`, and no
    // entry is handed out twice.
    std::vector<engine::Ref<engine::Spline>>& splines = ArrivalSplines();
    if (splines.empty()) {
        engine::Log::Error(engine::Log::Format("LevelSceneDefault \"{0}\".GetArrivalSpline: {1}", name(),
                                               TarvoTools::Core::Extensions::ListX::emptyListMessage));
        return nullptr;
    }
    const std::size_t index = TarvoTools::Core::Extensions::ListX::RandomIndex(splines);
    // Read before the erase, which moves later entries down: with three paths and index 1, slot 1
    // then holds what was the third.
    engine::Spline* spline = splines[index].Get();
    splines.erase(splines.begin() + static_cast<std::ptrdiff_t>(index));
    return spline;
}

float LevelSceneDefault::TrackLength() const {
    const ChunkedSplines::ChunkedSpline* track = ChunkedSpline();
    const engine::Spline* spline = track ? track->Spline() : nullptr;
    // A missing track and a track without a spline both count as length 0, so callers need no
    // separate case.
    return spline ? spline->Length() : 0.0f;
}

bool LevelSceneDefault::AppendChunk(const engine::TemplateRef& chunk) {
    ChunkedSplines::ChunkedSpline* track = ChunkedSpline();
    if (!track) return false;
    const float before = TrackLength();
    // The length is measured again after the chunk is added. A track that stays at 90 units gives
    // false even if the call itself reported success, which is what lets `ExtendTrackTo` stop.
    return track->InstanciateChunk(chunk) && TrackLength() > before;
}

bool LevelSceneDefault::AppendIntroChunk() {
    // The empty test comes first, so a random item is only drawn from a list that has one.
    return !introChunks.empty() && AppendChunk(TarvoTools::Core::Extensions::ListX::RandomItem(introChunks));
}

void LevelSceneDefault::AppendLevelChunk() {
    ChunkedSplines::ChunkedSpline* track = ChunkedSpline();
    // When nothing was prepared, or the track does not accept the prepared chunk, the template is
    // instantiated on the spot instead.
    if (track && preparedLevelChunk && track->AppendPreparedChunk(preparedLevelChunk)) return;
    AppendChunk(levelChunk);
}

void LevelSceneDefault::ExtendTrackTo(float length) {
    // Whole chunks are added, so the result may overshoot: for 100 units with chunks of 30, the
    // length goes 30, 60, 90, 120. Returning on an append without growth keeps the loop from
    // running forever.
    while (length > TrackLength() && !engine::Application::quitRequested())
        if (!AppendIntroChunk()) return;
}

void LevelSceneDefault::LogMissingReferences() const {
    std::string missing;
    // Collects the names into one message, with a comma before each name but the first, as in
    // "convoy, introCamera".
    const auto check = [&missing](bool present, const char* field) {
        if (!present) missing += missing.empty() ? field : std::string(", ") + field;
    };
    check(static_cast<bool>(playerController), "playerController");
    check(static_cast<bool>(convoy), "convoy");
    check(static_cast<bool>(chunkedSpline), "chunkedSpline");
    check(static_cast<bool>(splineStart), "splineStart");
    check(static_cast<bool>(introCamera), "introCamera");
    check(static_cast<bool>(convoyFollowCamera), "convoyFollowCamera");
    check(!introChunks.empty(), "introChunks");
    if (!missing.empty())
        engine::Log::Error(engine::Log::Format("LevelSceneDefault \"{0}\": missing designer values: {1}", name(), missing));
}

}  // namespace Levels

// Registers the designer values by name. Run-time values such as `vehiculeArrived`, `levelEvent`
// and `preparedLevelChunk` are left out, and the two distances are bounded to 0 through 10000.
ENGINE_REGISTER_TYPE(Levels::LevelSceneDefault) {
    using Levels::LevelSceneDefault;
    type.Base<engine::Behaviour>();
    type.Field("playerController", &LevelSceneDefault::playerController);
    type.Field("convoy", &LevelSceneDefault::convoy);
    type.Field("chunkedSpline", &LevelSceneDefault::chunkedSpline);
    type.Field("introChunks", &LevelSceneDefault::introChunks);
    type.Field("levelChunk", &LevelSceneDefault::levelChunk);
    type.Field("splineStart", &LevelSceneDefault::splineStart);
    type.Field("splineStartDistance", &LevelSceneDefault::splineStartDistance, engine::ValueBounds{0.0, 10000.0});
    type.Field("splineGenerateDistanceLeft", &LevelSceneDefault::splineGenerateDistanceLeft, engine::ValueBounds{0.0, 10000.0});
    type.Field("introCamera", &LevelSceneDefault::introCamera);
    type.Field("convoyFollowCamera", &LevelSceneDefault::convoyFollowCamera);
    type.Field("arrivalSplines", &LevelSceneDefault::arrivalSplines);
}
