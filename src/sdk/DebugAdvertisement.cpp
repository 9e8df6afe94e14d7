/*
 * Stands in for an ad network in editor previews by reusing one debug screen for interstitials and
 * rewarded videos. `Initialize` builds that screen ahead of time, and both show methods go through
 * `ShowScreen`, whose callback runs later, when the screen closes or is destroyed. Banner and
 * consent requests have nothing to wait for and answer inside the call.
 */
#include "sdk/DebugAdvertisement.h"

#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/DebugInterstitial.h"

namespace QuillSDK {

void DebugAdvertisement::Initialize() {
    engine::Log::Info("Debug advertisement manager in use, nothing to initialize");
    initialized_ = true;
    // The first ad usually comes at the end of a level: its screen is built now, switched off, and
    // its label written for an interstitial.
    if (!screen_) screen_ = MakeScreen();
    // If the screen could not be made, the reference stays empty and `ShowScreen` tries again at
    // the first ad.
    if (DebugInterstitial* screen = screen_.Get()) screen->ShowMessage(InterstitialText);
}

DebugInterstitial* DebugAdvertisement::MakeScreen() {
    const engine::TemplateRef screenTemplate = engine::Resources::LoadTemplate("Debug/DebugInterstitial");
    engine::SceneObject* object = screenTemplate ? engine::InstantiateAsleep(screenTemplate) : nullptr;
    DebugInterstitial* screen = object ? object->GetComponent<DebugInterstitial>() : nullptr;
    if (!screen) {
        engine::Log::Error("Debug advertisement: the resource template \"Debug/DebugInterstitial\" is missing or "
                           "has no QuillSDK::DebugInterstitial on its root");
        // Reached with an object when the template loaded but its root lacks the component; the
        // useless copy must not stay behind.
        if (object) engine::Object::Destroy(object);
        return nullptr;
    }
    engine::SceneObject::DontDestroyOnLoad(object);
    return screen;
}

void DebugAdvertisement::ShowScreen(std::string_view message, std::function<void(bool)> onDone) {
    DebugInterstitial* screen = screen_.Get();
    if (!screen || screen->sceneObject().activeSelf()) {
        // None yet, or the last one is still up (an ad over an ad): a screen of its own.
        screen = MakeScreen();
        if (!screen) {
            if (onDone) onDone(false);
            return;
        }
        // The newest screen becomes the kept one. An earlier screen still showing holds its own
        // callback and reports by itself.
        screen_ = screen;
    }
    engine::Wake(screen->sceneObject());
    // A reused screen still has the elapsed time of its last ad, so without the reset in `Open`
    // its close button would be usable at once.
    screen->Open(message, std::move(onDone));
}

void DebugAdvertisement::ShowInterstitial(std::function<void(bool)> onShown) {
    ShowScreen(InterstitialText, std::move(onShown));
}

void DebugAdvertisement::ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) {
    ShowScreen(RewardedText, std::move(onRewardedFinished));
}

void DebugAdvertisement::ShowBanner(std::function<void(bool)> onShown) {
    if (onShown) onShown(true);
}

void DebugAdvertisement::HideBanner(std::function<void()> onHidden) {
    if (onHidden) onHidden();
}

void DebugAdvertisement::ShowTestSuite() { engine::Log::Info("Debug advertisement: no test suite in editor previews"); }

void DebugAdvertisement::RefreshUserConsent(std::function<void(bool)> result) {
    if (result) result(true);
}

}  // namespace QuillSDK
