/*
 * Creates the SDK's persistent objects at start-up and gives access to the root's components. A
 * start-up hook calls `CreateServices`, which makes three objects; the root's `Awake` then adds
 * its own components and initialises advertising and analytics. The static accessors go through
 * `Instance()` and return nullptr while there is no root.
 */
#include "sdk/TarvoSDK.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StartupHooks.h"
#include "sdk/AttributionManager.h"
#include "sdk/GameAnalyticsSDK.h"

namespace QuillSDK {
namespace {

template <class T>
void CreatePersistent(const char* name) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    // Done before the component is added, so the component never sits on an object that a scene
    // load would remove.
    engine::SceneObject::DontDestroyOnLoad(object);
    object->AddComponent<T>();
}

const engine::StartupHooks::Registrar createServices{"QuillSDK.TarvoSDK", [] { TarvoSDK::CreateServices(); }};

}  // namespace

void TarvoSDK::CreateServices() {
    // Makes a repeated call harmless: the root's name stands for all three objects.
    if (engine::SceneObject::Find(ObjectName)) return;
    // Comes before the root so that the attribution object already exists when the root
    // initialises analytics.
    CreatePersistent<AttributionManager>(AttributionManager::ObjectName);
    CreatePersistent<TarvoSDK>(ObjectName);
    CreatePersistent<GameAnalyticsSDK>(GameAnalyticsSDK::ObjectName);
}

AdvertisementManager* TarvoSDK::Advertisement() {
    TarvoSDK* sdk = Instance();
    return sdk ? sdk->advertisement_.Get() : nullptr;
}

AnalyticsManager* TarvoSDK::Analytics() {
    TarvoSDK* sdk = Instance();
    return sdk ? sdk->analytics_.Get() : nullptr;
}

CrossPromoManager* TarvoSDK::CrossPromo() {
    TarvoSDK* sdk = Instance();
    return sdk ? sdk->crossPromo_.Get() : nullptr;
}

void TarvoSDK::Awake() {
    instance = engine::Ref<TarvoSDK>(this);
    engine::SceneObject& object = sceneObject();
    advertisement_ = engine::Ref<AdvertisementManager>(object.AddComponent<AdvertisementManager>());
    analytics_ = engine::Ref<AnalyticsManager>(object.AddComponent<AnalyticsManager>());
    crossPromo_ = engine::Ref<CrossPromoManager>(object.AddComponent<CrossPromoManager>());
    // Initialisation starts only after all three components are added and stored, so code it runs
    // can already reach them through the static accessors.
    advertisement_->Initialize();
    analytics_->Initialize();
}

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::TarvoSDK) { type.Base<engine::Behaviour>(); }
