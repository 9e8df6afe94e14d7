#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The full-screen background with its loading icon, shown while levels load and unload. Its icon
/// and fade animations are routines on the game clock that advance at most `maxDelta` a frame, so a
/// long loading frame does not swallow the animation. The very first show can be a splash screen.
class Background : public TarvoTools::Menus::Menu {
public:
    using Callback = std::function<void()>;
    /// Takes the progress of an animation, in [0, 1].
    using ProgressCallback = std::function<void(float)>;

    /// Largest time step one frame may add to the icon and fade animations.
    float maxDelta = 0.05f;
    /// The loading icon.
    engine::Ref<engine::RectTransform> iconRectTransform;
    /// The background's opacity.
    engine::Ref<engine::CanvasGroup> backgroundCanvasGroup;
    /// Background alpha over normalised time when showing, and when hiding.
    engine::AnimationCurve fadeInCurve = engine::AnimationCurve::Linear();
    engine::AnimationCurve fadeOutCurve = Descending();
    /// Icon scale over normalised time when showing, and when hiding.
    engine::AnimationCurve scaleInCurve = Descending();
    engine::AnimationCurve scaleOutCurve = engine::AnimationCurve::Linear();
    /// The first show of the background is a splash screen.
    bool autoSplashScreen = false;
    /// How many times the background has started showing.
    std::int32_t backgroundShowCount = 0;
    /// The splash-screen logo, active only in splash mode.
    engine::Ref<engine::Image> iconSplashScreen;
    /// The image whose colour changes in splash mode.
    engine::Ref<engine::Image> backgroundImage;
    engine::Color backgroundColorSplashScreen = engine::Color::white();
    engine::Color backgroundColorDefault = engine::Color::white();
    /// An optional loading panel.
    engine::Ref<engine::CanvasGroup> loadingCanvasGroup;

    /// Icon at scale 0 and background opaque, at once.
    void SetBackgroundShown();
    /// Icon at full scale and background transparent, at once.
    void SetBackgroundHidden();
    /// Fades the background in while the icon shrinks (with the default curves); the icon sits at
    /// `_position` (world) or at its local origin. `_callback` comes when the animation is over.
    void AnimateShowIcon(std::optional<engine::Vector3> _position = {}, float _duration = 0.5f, Callback _callback = {});
    /// Fades the background out while the icon grows back (with the default curves).
    void AnimateHideIcon(std::optional<engine::Vector3> _position = {}, float _duration = 0.5f, Callback _callback = {});
    /// Hides the icon and fades the background in.
    void AnimateShowFade(float _duration = 0.5f, Callback _callback = {});
    void AnimateHideFade(float _duration = 0.5f, Callback _callback = {});
    /// Fades the loading panel in over `_duration`.
    void ShowLoadingPanel(float _duration = 0.25f);
    /// Splash look (splash colour, logo shown) or the default one.
    void SetSplashScreen(bool _value);
    /// Each frame adds min(`_maxDelta`, the game clock's frame delta) to its time and reports the
    /// progress; once the time has passed `_duration`, `callback` runs (one frame after the last
    /// progress). A duration of 0 or less reports progress 1.
    engine::Routine AnimationLoop(float _duration, float _maxDelta, ProgressCallback loopCallback, Callback callback);

protected:
    void OnShowStart() override;
    void OnHideEnd() override;

private:
    static engine::AnimationCurve Descending();
    /// Which curves an animation follows: the show curves or the hide ones, and whether the icon
    /// scales (without `Icon` it keeps its scale).
    struct Curves {
        static constexpr unsigned Showing = 1u;
        static constexpr unsigned Icon = 2u;
    };
    /// Places the icon, then runs the loop with the `curves` named.
    void AnimateIcon(std::optional<engine::Vector3> position, float duration, unsigned curves, Callback callback);
    void SetIconScale(float scale);
    void SetBackgroundAlpha(float alpha);
};

}  // namespace Menus
