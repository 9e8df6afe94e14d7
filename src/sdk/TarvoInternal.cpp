/*
 * Builds the SDK layer's managers on first request and finds its settings assets by name. The
 * advertisement manager's adapter is chosen while the manager is being made and stays until Reset,
 * whereas settings are looked up on every call. Platform and ConfigurationConstants fall back to
 * static objects, so they can return a reference even without an asset.
 */
#include "sdk/TarvoInternal.h"

#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "sdk/DebugAdvertisement.h"
#include "tarvo-tools/core/build/BuildSetting.h"

namespace QuillSDK {
namespace {

struct State {
    std::unique_ptr<Internal::AdvertisementManager> advertisement;
    std::unique_ptr<Internal::AnalyticsManager> analytics;
    bool missingConfigurationSaid = false;
};

// A local static is built on the first call, so static initialisers elsewhere can use it in any
// order.
State& state() {
    static State shared;
    return shared;
}

std::unique_ptr<engine::services::AdvertisementBase> MakeAdapter() {
    const TarvoSettings* settings = TarvoInternal::ConfigurationObject();
    if (settings && settings->advertisementAdapter == TarvoSettings::DebugAdapter)
        return std::make_unique<DebugAdvertisement>();
    return nullptr;
}

}  // namespace

const TarvoSettings* TarvoInternal::ConfigurationObject() {
    // Looked up each time: the resource cache owns the asset and drops it when content is reopened.
    const TarvoSettings* settings = engine::Resources::Load<TarvoSettings>("TarvoSettings");
    // The exchange runs only when the asset is missing: the first miss gets false back and warns,
    // later ones get true and stay silent until Reset.
    if (!settings && !std::exchange(state().missingConfigurationSaid, true))
        engine::Log::Warning("TarvoSettings: no configuration in the resources, the SDK runs unconfigured");
    return settings;
}

const PlatformConfiguration& TarvoInternal::Platform() {
    static const PlatformConfiguration none;
    const TarvoSettings* settings = ConfigurationObject();
    if (!settings) return none;
    using TarvoTools::Core::Build::BuildSetting;
    using TarvoTools::Core::Build::Platforms;
    const BuildSetting* build = BuildSetting::Instance();
    const Platforms platform = build ? build->Platform() : Platforms::iOs;
    // Any platform but Android takes the iOS keys. The reference points into the asset, so do not
    // keep it across a reopening of the content.
    return platform == Platforms::Android ? settings->android : settings->iOs;
}

const TarvoCustomConstants& TarvoInternal::ConfigurationConstants() {
    static const TarvoCustomConstants defaults;
    const TarvoCustomConstants* constants = engine::Resources::Load<TarvoCustomConstants>("TarvoConstants");
    return constants ? *constants : defaults;
}

Internal::AdvertisementManager& TarvoInternal::Advertisement() {
    if (!state().advertisement) state().advertisement = std::make_unique<Internal::AdvertisementManager>(MakeAdapter());
    return *state().advertisement;
}

Internal::AnalyticsManager& TarvoInternal::Analytics() {
    if (!state().analytics) state().analytics = std::make_unique<Internal::AnalyticsManager>();
    return *state().analytics;
}

Internal::CrossPromoManager& TarvoInternal::CrossPromo() {
    static Internal::CrossPromoManager crossPromo;
    return crossPromo;
}

// Destroys both managers held in the state, so references to them obtained earlier must not be
// used afterwards.
void TarvoInternal::Reset() { state() = State{}; }

namespace {

// Ordered after the scenes' reset, so a manager used or made during that reset is dropped as well.
const engine::Resets::Registrar reset{"sdk.tarvo-internal", [] { TarvoInternal::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace QuillSDK
