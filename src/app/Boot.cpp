#include "app/Boot.h"

#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/WallClock.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routines/Routines.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalRemoteSettings.h"
#include "engine/services/SocialSdk.h"
#include "engine/tween/Tweens.h"
#include "sdk/TarvoInternal.h"

namespace app {

void PrepareRun(const RunSettings& settings) {
    engine::Application::SetPersistentDataPath(settings.dataDir);
    engine::Screen::SetSize(settings.width, settings.height, settings.dpi);
    engine::Random::InitState(settings.seed);
    if (settings.simulatedClocks) engine::WallClock::UseSimulated();
    else engine::WallClock::UseSystem();
    engine::services::LocalRemoteSettings::Shared().SetRemoteConfigFile(settings.remoteConfigFile);
}

std::string Boot(const std::filesystem::path& assets) {
    // Content comes first, so the hooks and the scene load can both use it.
    engine::Content::Initialise(assets);
    engine::StartupHooks::RunAll();
    if (!engine::SceneManager::LoadScene("Main")) return "can't load the scene \"Main\" (see the log above)";
    return {};
}

bool Shutdown() {
    engine::Routines::KillAll();
    engine::Tweens::Reset();
    engine::SceneManager::Reset();
    engine::Lifecycle::RunPendingDestroys();
    engine::PhysicsWorld::Reset();
    engine::Content::Shutdown();
    // The outside services start again with the next boot.
    engine::services::LocalAttribution::Shared().Reset();
    engine::services::LocalRemoteSettings::Shared().Reset();
    engine::services::LocalSocialSdk::Shared().Reset();
    QuillSDK::TarvoInternal::Reset();
    // A later Boot in this process (tests, benchmarks) runs the start-up hooks again, in an
    // application that is not quitting.
    engine::StartupHooks::ResetRun();
    engine::Application::Reset();
    // Everything the run handed over (the last save, the last event lines) is on disk before it ends.
    return engine::FileWriter::Shared().Flush();
}

}  // namespace app
