/*
 * Shows and hides the ad cover while holding one callback, which runs only through `ButtonClose`;
 * a plain `Deactivate` drops it without running it.
 */
#include "tarvo-tools/quill-manager/LoadingAdsBackground.h"

#include <utility>

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::QuillManager {

void LoadingAdsBackground::Activate(std::function<void()> _callback) {
    // A second activation replaces a callback still held.
    callback = std::move(_callback);
    sceneObject().SetActive(true);
}

void LoadingAdsBackground::Deactivate() {
    callback = nullptr;
    sceneObject().SetActive(false);
}

void LoadingAdsBackground::ButtonClose() {
    // Taken out first: the callback may start another ad, which activates the cover again.
    std::function<void()> release = std::exchange(callback, nullptr);
    // Hiding comes before the callback, so a cover that the callback raises again stays up.
    Deactivate();
    if (release) release();
}

}  // namespace TarvoTools::QuillManager

ENGINE_REGISTER_TYPE(TarvoTools::QuillManager::LoadingAdsBackground) {
    using TarvoTools::QuillManager::LoadingAdsBackground;
    type.Base<engine::Behaviour>();
    type.Retired("closeButton", "wire the close button's onClick to LoadingAdsBackground.ButtonClose");
    type.Method("ButtonClose", &LoadingAdsBackground::ButtonClose);
}
