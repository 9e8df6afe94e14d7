#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QuillSDK {

/// The on-screen integration check: the SDK configuration and the outside services' state, one text
/// line each under section titles. Secrets are never shown: a secret key line only tells whether
/// one is configured. The panel is the resource template "IntegrationChecker".
class IntegrationChecker final : public engine::Behaviour {
public:
    /// Where the lines go, one under the other from the top.
    engine::Ref<engine::RectTransform> content;
    /// An inactive line the panel's lines are copied from.
    engine::Ref<engine::Text> linePrototype;
    engine::Ref<engine::Button> closeButton;
    /// Distance between two lines, in canvas units.
    float lineHeight = 44.0f;

    /// Opens the panel (made from its template on first use). A second open while it is shown does
    /// nothing.
    static void ShowIntegrationChecker();
    /// The panel in use, or nullptr.
    static IntegrationChecker* Instance() { return instance.Get(); }

    /// Activates the panel and fills it; nothing when it is already open.
    void Open();
    /// Hides the panel; its lines go back to the pool.
    void Close();
    bool IsOpen() const { return open_; }
    /// The texts of the lines on show, top first.
    std::vector<std::string> Lines() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Section(std::string_view title);
    void Line(std::string_view label, std::string_view value);
    void Add(std::string text);

    inline static engine::Ref<IntegrationChecker> instance;
    std::vector<engine::Ref<engine::Text>> shown_;
    std::vector<engine::Ref<engine::Text>> pool_;
    bool open_ = false;
};

}  // namespace QuillSDK
