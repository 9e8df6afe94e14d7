#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tarvo-tools/menus/manager/Body.h"
#include "tarvo-tools/menus/manager/Menu.h"
#include "tarvo-tools/menus/manager/MenuManager.h"
#include "tarvo-tools/menus/transitions/Fade.h"
#include "tarvo-tools/menus/transitions/Wait.h"

namespace MenuTests {

using TarvoTools::Menus::Body;
using TarvoTools::Menus::Menu;
using TarvoTools::Menus::MenuManager;
using States = Menu::States;
using Journal = std::vector<std::string>;

/// A menu that writes each hook and event into a shared journal, with "+" when its scene object
/// was active at that moment and "-" when it was not ("OnShowStart-", "OnShowStartEvent+").
class JournalMenu : public Menu {
public:
    Journal* journal = nullptr;

    void Listen() {
        OnShowStartEvent.AddListener([this] { Note("OnShowStartEvent"); });
        OnShowEndEvent.AddListener([this] { Note("OnShowEndEvent"); });
        OnHideStartEvent.AddListener([this] { Note("OnHideStartEvent"); });
        OnHideEndEvent.AddListener([this] { Note("OnHideEndEvent"); });
    }
    void Note(const std::string& what) {
        if (journal) journal->push_back(what + (sceneObject().activeSelf() ? "+" : "-"));
    }

protected:
    void OnShowStart() override { Note("OnShowStart"); }
    void OnShowEnd() override { Note("OnShowEnd"); }
    void OnHideStart() override { Note("OnHideStart"); }
    void OnHideEnd() override { Note("OnHideEnd"); }
};

/// A 1080 × 1920 headless screen with an event system, and builders for a manager holding menus
/// whose bodies are 400 × 200 rectangles with an opacity group. `fade` (0.25 s) and `halfSecond`
/// (a 0.5 s wait) are transitions to hand out.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() { halfSecond.duration = 0.5f; }

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920, 420.0f);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        root = engine::SceneObject::CreateUI("Menus");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
    }

    /// A journaling menu under the root (before the manager exists) or under `parent`.
    JournalMenu* AddMenu(const std::string& name, bool showAtInit = false, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        object->transform().SetParent(&(parent ? parent : root)->transform(), false);
        static_cast<engine::RectTransform&>(object->transform()).SetAnchoredPosition({30.0f, 40.0f});
        auto* menu = object->AddComponent<JournalMenu>();
        menu->journal = &journal;
        menu->showAtInit = showAtInit;
        menu->Listen();

        engine::SceneObject* bodyObject = engine::SceneObject::CreateUI(name + "Body");
        auto& rect = static_cast<engine::RectTransform&>(bodyObject->transform());
        rect.SetParent(&object->transform(), false);
        rect.SetSizeDelta({400.0f, 200.0f});
        auto* body = bodyObject->AddComponent<Body>();
        body->rectTransform = &rect;
        body->canvasGroup = bodyObject->AddComponent<engine::CanvasGroup>();
        menu->body = body;
        return menu;
    }

    /// Creates the manager on the root: it registers the menus built so far.
    MenuManager* CreateManager() { return manager = root->AddComponent<MenuManager>(); }

    static engine::RectTransform& BodyRect(const Menu& menu) { return *menu.Body()->RectTransform(); }
    static float BodyAlpha(const Menu& menu) { return menu.Body()->CanvasGroup()->alpha; }

    /// A callback that notes "callback" with the active flag of `menu`'s object.
    std::function<void()> NoteCallback(JournalMenu* menu) {
        return [menu] { menu->Note("callback"); };
    }

    engine::Simulation simulation;
    TarvoTools::Menus::Transitions::Fade fade;
    TarvoTools::Menus::Transitions::Wait halfSecond;
    engine::SceneObject* root = nullptr;
    MenuManager* manager = nullptr;
    Journal journal;
};

}  // namespace MenuTests
