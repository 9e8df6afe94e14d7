/*
 * Runs the countdown of the debug ad screen and reports at most once how each showing ended.
 * `Open` restarts the timer and stores the callback, `Update` adds time until `CanClose` holds,
 * and `ShowFill` carries that state to the button. `Close` and `OnDestroy` both take the callback
 * out before calling it, so whichever comes first is the one that reports.
 */
#include "sdk/DebugInterstitial.h"

#include <algorithm>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace QuillSDK {

void DebugInterstitial::PrepareWake() {
    // The screen is built asleep at start-up and woken by the first ad, at a level's end.
    if (engine::Button* button = closeButton.Get()) button->onClick.PrepareListeners();
}

void DebugInterstitial::Awake() {
    if (engine::Canvas* screen = canvas.Get()) screen->sortingOrder = SortOrder;
    if (engine::Button* button = closeButton.Get()) {
        engine::Ref<DebugInterstitial> self(this);
        button->onClick.AddListener([self] {
            if (DebugInterstitial* screen = self.Get()) screen->Close();
        });
    }
    ShowFill();
}

void DebugInterstitial::Open(std::string_view message, std::function<void(bool)> onClosed) {
    ShowMessage(message);
    onClosed_ = std::move(onClosed);
    elapsed_ = 0.0f;
    ShowFill();
}

void DebugInterstitial::ShowMessage(std::string_view message) {
    engine::Text* label = text.Get();
    // Without a label nothing is remembered, so a later call with the same message still writes
    // it.
    if (!label || (message == shownMessage_ && hideTime == shownHideTime_)) return;
    label->text = engine::Log::Format(message, hideTime);
    shownMessage_.assign(message);
    shownHideTime_ = hideTime;
}

void DebugInterstitial::Update() {
    // The frame that reaches `hideTime` has already drawn the full button, so later frames have
    // nothing to do.
    if (CanClose()) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    ShowFill();
}

void DebugInterstitial::ShowFill() {
    // With a `hideTime` of 3, 1.5 seconds give 0.5 and 3.02 seconds are clamped to 1. Zero or less
    // counts as full and avoids the division.
    const float fill = hideTime > 0.0f ? std::clamp(elapsed_ / hideTime, 0.0f, 1.0f) : 1.0f;
    if (engine::Image* image = closeFill.Get()) image->SetFillAmount(fill);
    if (engine::Button* button = closeButton.Get()) button->interactable = CanClose();
}

void DebugInterstitial::Close() {
    if (!CanClose()) return;
    std::function<void(bool)> report = std::exchange(onClosed_, nullptr);
    // Hidden before reporting: if the callback asks for another ad, `ShowScreen` finds this screen
    // inactive and can reuse it, and the new callback is not lost because the old one was already
    // taken out.
    sceneObject().SetActive(false);
    if (report) report(true);
}

void DebugInterstitial::OnDestroy() {
    if (std::function<void(bool)> report = std::exchange(onClosed_, nullptr)) report(false);
}

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::DebugInterstitial) {
    using Screen = QuillSDK::DebugInterstitial;
    type.Base<engine::Behaviour>();
    type.Field("canvas", &Screen::canvas);
    type.Field("text", &Screen::text);
    type.Field("closeButton", &Screen::closeButton);
    type.Field("closeFill", &Screen::closeFill);
    type.Field("hideTime", &Screen::hideTime);
}
