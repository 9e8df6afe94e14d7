/*
 * Animates the full-screen loading background through two values, its opacity and the scale of its
 * icon. The animated shows and hides differ mainly in the flags they give AnimateIcon, which
 * places the icon and starts AnimationLoop as a routine; each frame the loop hands a progress to a
 * callable that reads the matching curves and writes the values. SetBackgroundShown and
 * SetBackgroundHidden write end states directly. Apart from that, a count of shows decides whether
 * the splash look is used.
 */
#include "menus/Background.h"

#include <algorithm>

#include "brisk/time/BriskTime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/routines/Routines.h"
#include "engine/tween/Tweens.h"
#include "menus/RequiredReference.h"

namespace Menus {

engine::AnimationCurve Background::Descending() {
    return engine::AnimationCurve{{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}};
}

void Background::SetBackgroundShown() {
    SetIconScale(0.0f);
    SetBackgroundAlpha(1.0f);
}

void Background::SetBackgroundHidden() {
    SetIconScale(1.0f);
    SetBackgroundAlpha(0.0f);
}

void Background::AnimateShowIcon(std::optional<engine::Vector3> _position, float _duration, Callback _callback) {
    AnimateIcon(_position, _duration, Curves::Showing | Curves::Icon, std::move(_callback));
}

void Background::AnimateHideIcon(std::optional<engine::Vector3> _position, float _duration, Callback _callback) {
    AnimateIcon(_position, _duration, Curves::Icon, std::move(_callback));
}

void Background::AnimateShowFade(float _duration, Callback _callback) {
    // Without the Icon flag the loop leaves the scale alone, so the 0 set here lasts through the
    // fade.
    SetIconScale(0.0f);
    AnimateIcon({}, _duration, Curves::Showing, std::move(_callback));
}

void Background::AnimateHideFade(float _duration, Callback _callback) {
    SetIconScale(0.0f);
    AnimateIcon({}, _duration, 0, std::move(_callback));
}

void Background::AnimateIcon(std::optional<engine::Vector3> position, float duration, unsigned curves, Callback callback) {
    // A missing icon skips only the placing; the fade still runs.
    if (engine::RectTransform* icon = RequiredReference(iconRectTransform, *this, "Background.iconRectTransform")) {
        if (position)
            icon->SetPosition(*position);
        else
            icon->SetLocalPosition(engine::Vector3::zero());
    }
    // The curves are members: the routine is owned by this menu and dies with it. The progress
    // callable holds only this menu and the flags, so that it stays inside its std::function.
    auto progress = [this, curves](float p) {
        // The flag picks the curves, not a direction: p rises towards 1 in both cases, and it is
        // the hide curves that run the other way.
        const bool showing = (curves & Curves::Showing) != 0;
        SetBackgroundAlpha((showing ? fadeInCurve : fadeOutCurve).Evaluate(p));
        if (curves & Curves::Icon) SetIconScale((showing ? scaleInCurve : scaleOutCurve).Evaluate(p));
    };
    engine::Routines::Start(AnimationLoop(duration, maxDelta, std::move(progress), std::move(callback)), this);
}

engine::Routine Background::AnimationLoop(float _duration, float _maxDelta, ProgressCallback loopCallback, Callback callback) {
    float t = 0.0f;
    // A slow frame counts for `_maxDelta` at most: with 0.05 and a duration of 0.5, a 2 second
    // frame moves the animation by a tenth. The loop ends only after t has passed the duration, so
    // its last progress is clamped to exactly 1 and the curves reach their end.
    while (t <= _duration) {
        t += std::min(_maxDelta, BriskTime::Delta());
        if (loopCallback) loopCallback(_duration > 0.0f ? std::clamp(t / _duration, 0.0f, 1.0f) : 1.0f);
        co_await engine::NextFrame{};
    }
    // A routine that dies with its menu does not get here, so its callback does not come.
    if (callback) callback();
}

void Background::ShowLoadingPanel(float _duration) {
    // The fade runs on real time, unlike the routines above, so a time scale of 0 does not hold it
    // up.
    if (engine::CanvasGroup* panel = RequiredReference(loadingCanvasGroup, *this, "Background.loadingCanvasGroup"))
        engine::Tweens::Fade(panel, 1.0f, _duration).SetUpdate(true);
}

void Background::SetSplashScreen(bool _value) {
    // Only the splash look needs its parts: a scene without a splash screen may leave them out.
    engine::Image* image = _value ? RequiredReference(backgroundImage, *this, "Background.backgroundImage") : backgroundImage.Get();
    if (image) image->color = _value ? backgroundColorSplashScreen : backgroundColorDefault;
    engine::Image* logo = _value ? RequiredReference(iconSplashScreen, *this, "Background.iconSplashScreen") : iconSplashScreen.Get();
    if (logo) logo->sceneObject().SetActive(_value);
}

void Background::OnShowStart() {
    Menu::OnShowStart();
    // The count before this show: 0 on the very first one, which alone may be the splash.
    const std::int32_t count = backgroundShowCount;
    backgroundShowCount += 1;
    SetSplashScreen(count == 0 && autoSplashScreen);
    // The panel is optional: without one there is nothing to reset.
    if (engine::CanvasGroup* panel = loadingCanvasGroup.Get()) panel->alpha = 0.0f;
}

void Background::OnHideEnd() {
    Menu::OnHideEnd();
    // The count is still 1 while the first show hides, so this restores the default look once;
    // later hides skip it.
    if (backgroundShowCount == 1 && autoSplashScreen) SetSplashScreen(false);
}

void Background::SetIconScale(float scale) {
    if (engine::RectTransform* icon = RequiredReference(iconRectTransform, *this, "Background.iconRectTransform"))
        icon->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void Background::SetBackgroundAlpha(float alpha) {
    if (engine::CanvasGroup* group = RequiredReference(backgroundCanvasGroup, *this, "Background.backgroundCanvasGroup"))
        group->alpha = alpha;
}

}  // namespace Menus

// `backgroundShowCount` is left unregistered: it is run-time state that starts at 0 with a new
// menu.
ENGINE_REGISTER_TYPE(Menus::Background) {
    using Menus::Background;
    type.Base<TarvoTools::Menus::Menu>();
    type.Field("maxDelta", &Background::maxDelta);
    type.Field("iconRectTransform", &Background::iconRectTransform);
    type.Field("backgroundCanvasGroup", &Background::backgroundCanvasGroup);
    type.Field("fadeInCurve", &Background::fadeInCurve);
    type.Field("fadeOutCurve", &Background::fadeOutCurve);
    type.Field("scaleInCurve", &Background::scaleInCurve);
    type.Field("scaleOutCurve", &Background::scaleOutCurve);
    type.Field("autoSplashScreen", &Background::autoSplashScreen);
    type.Field("iconSplashScreen", &Background::iconSplashScreen);
    type.Field("backgroundImage", &Background::backgroundImage);
    type.Field("backgroundColorSplashScreen", &Background::backgroundColorSplashScreen);
    type.Field("backgroundColorDefault", &Background::backgroundColorDefault);
    type.Field("loadingCanvasGroup", &Background::loadingCanvasGroup);
}
