#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "../../engine/services/TempDataDirectory.h"
#include "brisk/time/BriskTime.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "levels/Game.h"
#include "tarvo-tools/menus/manager/MenuManager.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace MenusTests {

using TarvoTools::Menus::Menu;
using TarvoTools::Menus::MenuManager;
using TarvoTools::TouchInput::TouchInputHandler;
using States = Menu::States;

/// A headless 1080 × 1920 run with the game clock, touch input switched on and a canvas "Menus" on
/// which menus are built before `CreateManager` registers them. Menus without transitions show and
/// hide at once.
class MenusTest : public ::testing::Test {
protected:
    explicit MenusTest(double frameDelta = 1.0 / 60.0) : simulation(frameDelta) {}

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920, 420.0f);
        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject::Create("TouchInput")->AddComponent<TouchInputHandler>()->SetActive(true);
        root = engine::SceneObject::CreateUI("Menus");
        root->AddComponent<engine::Canvas>();
    }

    /// A UI object named `name` under `parent` (the root when null).
    engine::SceneObject* Child(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        object->transform().SetParent(&(parent ? parent : root)->transform(), false);
        return object;
    }
    template <class T>
    T* AddMenu(const std::string& name) {
        return Child(name)->AddComponent<T>();
    }
    MenuManager* CreateManager() { return manager = root->AddComponent<MenuManager>(); }

    static engine::RectTransform& Rect(engine::Component& component) {
        return static_cast<engine::RectTransform&>(component.transform());
    }
    /// Finger down and up in the middle of the screen.
    void Tap() { simulation.Tap({540.0f, 960.0f}); }
    /// A game controller whose player is at `level`, with save files in a folder of its own. It is
    /// switched off before its first frame, so it loads no level.
    void CreateGame(std::int32_t level) {
        data.emplace();
        auto* game = engine::SceneObject::Create("Game")->AddComponent<Games::Game>();
        game->SetEnabled(false);
        game->PlayerProgress().ResetLevel(level);
    }
    static std::size_t TouchDownListeners() { return TouchInputHandler::TOUCH_MANAGER().OnTouchDown.Count(); }

    engine::Simulation simulation;
    engine::SceneObject* root = nullptr;
    MenuManager* manager = nullptr;
    std::optional<ServicesTests::TempDataDirectory> data;
};

}  // namespace MenusTests
