/*
 * Gathers the registered remote settings, overwrites their fields from text, then tells whoever
 * waits for them. `Initialize` takes one of two routes: debug pairs are applied once, while served
 * values are applied now if ready and again at each update until `OnDestroy` removes the listener.
 * Both routes write through `Set` and end in `FetchComplete`.
 */
#include "sdk/EasyRemoteConfig.h"

#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/GameAnalytics.h"
#include "engine/services/RemoteSettings.h"

namespace QuillSDK {

using TarvoTools::RemoteConfigs::OnRemoteConfigsUpdatedAttribute;
using TarvoTools::RemoteConfigs::RemoteConfigAttribute;

void EasyRemoteConfig::Start() {
    if (initializeAtStart) Initialize();
}

std::string_view EasyRemoteConfig::BackendName(Backends backend) {
    switch (backend) {
        case Backends::GameAnalytics: return "GameAnalytics";
    }
    return "unknown";
}

void EasyRemoteConfig::Initialize() {
    if (initialized_) return;
    // Raised before the work, so a callback that calls `Initialize` again returns at once. A
    // second pass would list every field twice and add another listener.
    initialized_ = true;
    for (const RemoteConfigAttribute* field : RemoteConfigAttribute::All())
        remoteConfigs_.push_back({field->key(), field->description(), std::string(field->typeName()),
                                  field->ValueText(), field});
    for (const OnRemoteConfigsUpdatedAttribute* callback : OnRemoteConfigsUpdatedAttribute::All())
        onRemoteConfigsUpdateds_.push_back(callback);
    const std::string count = std::to_string(remoteConfigs_.size());
    if (forceDebug) {
        engine::Log::Info("[EasyRemoteConfig] Initialize on DEBUG with " + count + " remote configs");
        // Pairs are applied in order, so with two pairs for one key the later one wins. A pair
        // whose key matches no setting is skipped silently.
        for (const DebugRemoteConfig& pair : debugRemoteConfigs)
            for (RemoteConfig& config : remoteConfigs_)
                if (config.key == pair.key) Set(config, pair.value);
        FetchComplete();
        // Leaves before the listener is added, so the service's values never replace the debug
        // ones in this component.
        return;
    }
    engine::Log::Info("[EasyRemoteConfig] Initialize on " + std::string(BackendName(backend)) + " with " + count +
                      " remote configs");
    engine::services::RemoteSettings& service = engine::services::RemoteSettings::Current();
    // Covers values that arrived before this component began to listen.
    if (service.IsRemoteConfigsReady()) ApplyServedValues();
    engine::Ref<EasyRemoteConfig> self(this);
    updateListener_ = service.AddOnRemoteConfigsUpdated([self] {
        if (EasyRemoteConfig* component = self.Get()) component->ApplyServedValues();
    });
}

void EasyRemoteConfig::OnDestroy() {
    // 0 means no listener is held, as in debug mode or when `Initialize` never ran.
    if (updateListener_ != 0) engine::services::RemoteSettings::Current().RemoveOnRemoteConfigsUpdated(updateListener_);
    updateListener_ = 0;
}

void EasyRemoteConfig::Set(RemoteConfig& config, std::string_view text) {
    // Stored even if the field refuses the text, so the warning can quote it next to the value
    // that stays in force.
    config.value = text;
    if (!config.field->SetFromText(text))
        engine::Log::Warning("[EasyRemoteConfig] " + config.key + ": \"" + config.value + "\" is not a valid " +
                             config.type + ", keeping " + config.field->ValueText());
}

void EasyRemoteConfig::ApplyServedValues() {
    engine::services::RemoteSettings& service = engine::services::RemoteSettings::Current();
    engine::services::GameAnalytics& analytics = engine::services::GameAnalytics::Current();
    for (RemoteConfig& config : remoteConfigs_) {
        // The field's current text goes along as the default. After an earlier update that is the
        // last accepted value, not the one the field started with.
        Set(config, service.GetRemoteConfigsValueAsString(config.key, config.field->ValueText()));
        // A key "speed" with the value "5" is reported as
        // "EasyRemoteConfig:RemoteConfigs:speed:5".
        analytics.AddDesignEvent("EasyRemoteConfig:RemoteConfigs:" + config.key + ":" + config.value);
    }
    analytics.AddDesignEvent("EasyRemoteConfig:ABTesting:" + service.ABTestId() + ":" + service.ABTestVariantId());
    FetchComplete();
}

void EasyRemoteConfig::FetchComplete() {
    // Set before any callback runs, so an action registered from inside one runs at once instead
    // of joining the queue.
    isRemoteConfigFetched_ = true;
    // These run after every fetch, whereas the waiting actions below run once and are dropped.
    for (const OnRemoteConfigsUpdatedAttribute* callback : onRemoteConfigsUpdateds_) callback->Invoke();
    // Taken out first: a waiting action may register another one, which then runs at once.
    for (const std::function<void()>& action : std::exchange(whenRemoteConfigFetched_, {}))
        if (action) action();
    engine::Log::Info("[EasyRemoteConfig] Remote configs fetched");
    for (const RemoteConfig& config : remoteConfigs_)
        engine::Log::Info("[EasyRemoteConfig] " + config.key + " -> " + config.value);
}

void EasyRemoteConfig::WhenRemoteConfigFetched(std::function<void()> action) {
    // An empty function is refused here because calling it directly below would throw.
    if (!action) return;
    if (isRemoteConfigFetched_)
        action();
    else
        whenRemoteConfigFetched_.push_back(std::move(action));
}

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::DebugRemoteConfig) {
    type.Field("key", &QuillSDK::DebugRemoteConfig::key);
    type.Field("value", &QuillSDK::DebugRemoteConfig::value);
}

ENGINE_REGISTER_TYPE(QuillSDK::EasyRemoteConfig) {
    using Component = QuillSDK::EasyRemoteConfig;
    type.Base<engine::Behaviour>();
    type.Field("initializeAtStart", &Component::initializeAtStart);
    type.Enum("backend", &Component::backend, {{"GameAnalytics", Component::Backends::GameAnalytics}});
    type.Field("forceDebug", &Component::forceDebug);
    type.Field("debugRemoteConfigs", &Component::debugRemoteConfigs);
    type.Method("Initialize", &Component::Initialize);
}
