/*
 * Runs the opening of a level as a queue of steps: a short wait, the start screen until the player
 * taps, then another level chunk and the blend to the follow camera, and last the switch to Play.
 * Each step begins when the one before it is done. Meanwhile OnUpdate keeps the track generated
 * ahead of the convoy.
 */
#include <memory>

#include "brisk/tasks/TaskQueue.h"
#include "convoys/Convoy.h"
#include "engine/core/Log.h"
#include "game/ConvoyFollowCamera.h"
#include "levels/GameMenus.h"
#include "levels/LevelSceneDefault.h"
#include "menus/TapToStart.h"

namespace Levels {

namespace {
/// Game time before the start screen shows.
constexpr float tapToStartDelay = 0.5f;
/// Blend from the intro camera to the follow camera.
constexpr float followCameraTransition = 0.5f;
}  // namespace

void LevelSceneDefault::Intro::OnStart() {
    // The steps run later, when the level may be gone, so they hold this handle and ask it again
    // each time.
    const engine::Ref<LevelSceneDefault> levelRoot(Level());
    const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
    queue->AddWait(tapToStartDelay);
    queue->AddTaskCondition([](BriskKit::Tasks::TaskCondition& task) {
        Menus::TapToStart* tapToStart = GameMenus().TapToStart<Menus::TapToStart>();
        if (!tapToStart) {
            engine::Log::Error("LevelSceneDefault.Intro: the menu manager has no TapToStart menu; play starts at once");
            task.CheckCondition();
            return;
        }
        tapToStart->Show();
        tapToStart->SetCallback(task.Condition());
    });
    queue->AddTaskCondition([levelRoot](BriskKit::Tasks::TaskCondition& task) {
        // Hidden before the level is looked up, so the menu does not stay up when the level is
        // gone.
        HideMenu(GameMenus().TapToStart());
        LevelSceneDefault* running = levelRoot.Get();
        if (!running) return;
        running->AppendLevelChunk();
        if (Games::ConvoyFollowCamera* camera = running->ConvoyFollowCamera())
            camera->Transition(followCameraTransition, task.Condition());
        else
            task.CheckCondition();
    });
    queue->AddTask([levelRoot] {
        if (LevelSceneDefault* running = levelRoot.Get()) running->SwitchToState<Play>();
    });
    queue->Start();
}

void LevelSceneDefault::Intro::OnUpdate() {
    LevelSceneDefault* levelRoot = Level();
    const Convoys::Convoy* convoy = levelRoot ? levelRoot->Convoy() : nullptr;
    // With the convoy at 30 and a margin of 50, the track is extended to 80.
    if (convoy) levelRoot->ExtendTrackTo(convoy->OnSplineDistance() + levelRoot->splineGenerateDistanceLeft);
}

}  // namespace Levels
