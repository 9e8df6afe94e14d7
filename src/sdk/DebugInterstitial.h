#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QuillSDK {

/// The full-screen stand-in for an ad in editor previews (the resource template
/// "Debug/DebugInterstitial"): a text, and a close button whose fill grows over `hideTime` seconds
/// and that can be pressed only once full. Closing reports true; the screen going away any other
/// way reports false.
class DebugInterstitial final : public engine::Behaviour {
public:
    /// Canvas sort order of the screen: an ad covers the whole app, so it sorts above the game's
    /// menus (up to 100) and the ads' loading cover (200), below the integration check (1000).
    static constexpr int SortOrder = 300;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> closeButton;
    /// The close button's fill, 0 to 1 over `hideTime`.
    engine::Ref<engine::Image> closeFill;
    /// Seconds (real time: ads pause the game) before the close button can be pressed.
    float hideTime = 3.0f;

    /// Shows `message` (`ShowMessage`) and keeps `onClosed` for the end.
    void Open(std::string_view message, std::function<void(bool closed)> onClosed);
    /// Writes `message` ("{0}" replaced by the hide time) on the label, unless the label was last
    /// written from the same message and hide time.
    void ShowMessage(std::string_view message);
    /// The close button: reports true and hides the screen (kept for the next ad). Refused before
    /// the fill is full.
    void Close();
    bool CanClose() const { return elapsed_ >= hideTime; }

    void PrepareWake() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowFill();

    float elapsed_ = 0.0f;
    std::function<void(bool)> onClosed_;
    /// What the label was last written from (`Open`).
    std::string shownMessage_;
    float shownHideTime_ = 0.0f;
};

}  // namespace QuillSDK
