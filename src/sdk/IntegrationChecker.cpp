/*
 * Shows a panel of text lines with the SDK's configuration and the state of its services.
 * ShowIntegrationChecker reuses the living panel or makes one from a template, then opens it. Open
 * writes its rows through Section and Line, which both end in Add, where a text object is taken
 * from the pool or copied from the prototype. Close returns the texts to the pool, so the next
 * opening rebuilds the rows from current values without new copies.
 */
#include "sdk/IntegrationChecker.h"

#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Attribution.h"
#include "engine/services/SocialSdk.h"
#include "sdk/TarvoInternal.h"

namespace QuillSDK {
namespace {

std::string_view YesNo(bool value) { return value ? "Yes" : "No"; }

}  // namespace

void IntegrationChecker::ShowIntegrationChecker() {
    // A closed panel is only deactivated, so it is found here again and no second one is
    // instantiated.
    IntegrationChecker* panel = Instance();
    if (!panel) {
        const engine::TemplateRef panelTemplate = engine::Resources::LoadTemplate("IntegrationChecker");
        engine::SceneObject* object = panelTemplate ? engine::Instantiate(panelTemplate) : nullptr;
        panel = object ? object->GetComponent<IntegrationChecker>() : nullptr;
        if (!panel) {
            engine::Log::Error("Integration check: the resource template \"IntegrationChecker\" is missing or has "
                               "no QuillSDK::IntegrationChecker on its root");
            // The template may have produced an object that lacks the component; it is removed so
            // that failed attempts do not pile up.
            if (object) engine::Object::Destroy(object);
            return;
        }
        // Lets the panel, along with its pooled lines, outlive scene changes.
        engine::SceneObject::DontDestroyOnLoad(object);
    }
    panel->Open();
}

void IntegrationChecker::Awake() {
    instance = engine::Ref<IntegrationChecker>(this);
    if (engine::Button* button = closeButton.Get()) {
        engine::Ref<IntegrationChecker> self(this);
        button->onClick.AddListener([self] {
            if (IntegrationChecker* panel = self.Get()) panel->Close();
        });
    }
}

void IntegrationChecker::OnDestroy() {
    // Only the registered panel clears the reference, so destroying some other instance does not
    // make the current one unreachable.
    if (instance.Get() == this) instance = {};
}

void IntegrationChecker::Open() {
    // Without this a second call would append all rows again below the ones already shown.
    if (open_) return;
    open_ = true;
    sceneObject().SetActive(true);

    const TarvoSettings* settings = TarvoInternal::ConfigurationObject();
    // Stands in when there is no configuration object. It is a named local because the reference
    // below must stay valid to the end of the method.
    const TarvoSettings empty;
    const TarvoSettings& configuration = settings ? *settings : empty;
    const PlatformConfiguration& platform = TarvoInternal::Platform();
    Section("QUILL");
    Line("Studio Name", configuration.studioName);
    Line("Game Name", configuration.gameName);
    Line("State", configuration.gameState);
    Section("SOCIAL");
    Line("Initialized", YesNo(engine::services::SocialSdk::Current().IsInitialized()));
    Line("App ID", platform.socialAppId);
    Section("GAME ANALYTICS");
    Line("Initialized", YesNo(TarvoInternal::Analytics().GameAnalytics().IsInitialized()));
    Line("Game Key", platform.gameAnalyticsGameKey);
    // Only the presence of this key is shown, not its text.
    Line("Secret Key", platform.gameAnalyticsSecretKey.empty() ? "Missing" : "Configured");
    Section("ATTRIBUTION");
    // Derived from the service's own stopped state, not from the flag in AttributionManager.
    Line("Initialized", YesNo(!engine::services::Attribution::Current().IsStopped()));
    Line("App Key", platform.attributionAppKey);
    Line("App ID", platform.attributionAppId);
}

void IntegrationChecker::Close() {
    // Lines whose text object has been destroyed are left out of the pool. The order in which the
    // others go back does not matter, since Add sets position and text anew.
    for (engine::Ref<engine::Text>& line : shown_)
        if (engine::Text* text = line.Get()) {
            text->sceneObject().SetActive(false);
            pool_.push_back(std::move(line));
        }
    shown_.clear();
    open_ = false;
    // Comes last because it switches off the panel itself; Open switches it on again.
    sceneObject().SetActive(false);
}

void IntegrationChecker::Section(std::string_view title) { Add("-- " + std::string(title) + " --"); }

void IntegrationChecker::Line(std::string_view label, std::string_view value) {
    Add(std::string(label) + ":" + std::string(value));
}

void IntegrationChecker::Add(std::string text) {
    engine::Text* line = nullptr;
    // Takes from the back of the pool until a living text turns up; references to destroyed ones
    // are discarded on the way.
    while (!line && !pool_.empty()) {
        line = pool_.back().Get();
        pool_.pop_back();
    }
    if (!line) {
        engine::Text* prototype = linePrototype.Get();
        engine::RectTransform* parent = content.Get();
        // The prototype and parent are needed only for a new copy, so pooled lines still work
        // without them.
        if (!prototype || !parent) {
            engine::Log::Error("Integration check: the panel has no line prototype or content");
            return;
        }
        engine::SceneObject* copy = engine::Instantiate(&prototype->sceneObject(), parent);
        line = copy ? copy->GetComponent<engine::Text>() : nullptr;
        if (!line) return;
    }
    // The row's place follows from the lines already shown, so this must run before the line joins
    // shown_. With a lineHeight of 30 and three lines shown, the new one sits at y = -90; x is
    // kept.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&line->sceneObject().transform()))
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -lineHeight * static_cast<float>(shown_.size())});
    line->text = std::move(text);
    // Pooled lines were switched off by Close and would stay invisible without this.
    line->sceneObject().SetActive(true);
    shown_.emplace_back(line);
}

// Returns the texts from top to bottom as they now stand, skipping destroyed ones; after Close the
// list is empty.
std::vector<std::string> IntegrationChecker::Lines() const {
    std::vector<std::string> lines;
    for (const engine::Ref<engine::Text>& line : shown_)
        if (const engine::Text* text = line.Get()) lines.push_back(text->text);
    return lines;
}

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::IntegrationChecker) {
    using Panel = QuillSDK::IntegrationChecker;
    type.Base<engine::Behaviour>();
    type.Field("content", &Panel::content);
    type.Field("linePrototype", &Panel::linePrototype);
    type.Field("closeButton", &Panel::closeButton);
    type.Field("lineHeight", &Panel::lineHeight);
}
