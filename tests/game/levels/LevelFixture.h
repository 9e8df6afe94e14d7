#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "levels/LevelDataScene.h"

namespace FlowTests {

/// Scene level data whose load only makes it the last loaded one: a level root created by hand
/// then adopts its scene for it without any scene file.
class HandMadeLevelData final : public Levels::LevelScenes::LevelDataScene {
public:
    void Load(Callback) override {}
};

/// A headless run with a "Level" scene in which a test builds a level by hand, as a level scene
/// would hold it, and level data that makes it the last loaded.
class LevelTest : public testing::Test {
protected:
    LevelTest() {
        levelScene = engine::SceneManager::CreateScene("Level");
        levelData->sceneName = "Level";
        levelData->LoadLevel({});
    }

    /// A root object carrying the level component `T`, in the level scene.
    template <class T>
    T* CreateLevel(const std::string& name = "Root") {
        return engine::SceneObject::Create(name, levelScene)->AddComponent<T>();
    }

    engine::Simulation simulation;
    engine::LogCapture log;
    engine::Scene* levelScene = nullptr;
    std::unique_ptr<HandMadeLevelData> levelData = std::make_unique<HandMadeLevelData>();
};

}  // namespace FlowTests
