#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "../saves/TempDataFolder.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/services/LocalGameAnalytics.h"
#include "engine/signals/Signals.h"
#include "levels/Game.h"
#include "levels/LevelProgression.h"
#include "tarvo-tools/quill-manager/Analytics.h"

namespace FlowTests {

/// A content folder of its own, opened while it lives; files are read when first loaded.
class TempLevelContent {
public:
    TempLevelContent()
        : root_(std::filesystem::temp_directory_path() /
                ("convoy-flow-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
        std::filesystem::create_directories(root_ / "resources" / "levels");
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        engine::Content::Initialise(root_);
    }
    ~TempLevelContent() {
        engine::Content::Shutdown();
        std::filesystem::remove_all(root_);
    }
    TempLevelContent(const TempLevelContent&) = delete;
    TempLevelContent& operator=(const TempLevelContent&) = delete;

    void WriteAsset(const std::string& name, const std::string& json) const {
        std::ofstream(root_ / "resources" / (name + ".asset.json")) << json;
    }
    void WriteScene(const std::string& name, const std::string& json) const {
        std::ofstream(root_ / "scenes" / (name + ".scene.json")) << json;
    }
    void WriteTemplate(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = root_ / "templates" / (path + ".template.json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    /// A level data asset "levels/<name>" for the scene `sceneName`.
    void WriteLevelData(const std::string& name, const std::string& sceneName, const std::string& analyticsId) const {
        WriteAsset("levels/" + name, R"({"type": "Levels::LevelDataDefault", "sceneName": ")" + sceneName +
                                         R"(", "analyticsId": ")" + analyticsId + R"("})");
    }
    /// "levels/Progression": one loop from level 0 with one step of the named level data assets.
    void WriteProgression(const std::vector<std::string>& levels) const {
        std::string list;
        for (const std::string& level : levels) list += (list.empty() ? "" : ", ") + (R"({"asset": "levels/)" + level + R"("})");
        WriteAsset("levels/Progression", R"({"type": "Levels::LevelProgression", "seed": 3,
            "loops": [{"levelMin": 0, "steps": [{"levels": [)" + list + "]}]}]}");
    }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path root_;
};

/// Saves in a folder of their own, content in a folder of its own, a headless run with a "Main"
/// scene for the game controller, and a journal of the game's two signals.
class GameFlowTest : public testing::Test {
protected:
    GameFlowTest() {
        mainScene = engine::SceneManager::CreateScene("Main");
        engine::SceneManager::SetActiveScene(mainScene);
        engine::Signals::Get<Games::Game::OnLevelLoadEnd>().AddListener([this] { journal.push_back("OnLevelLoadEnd"); });
        engine::Signals::Get<Games::Game::OnLevelUnloadStart>().AddListener([this] { journal.push_back("OnLevelUnloadStart"); });
        TarvoTools::QuillManager::Analytics::Clear();
    }
    ~GameFlowTest() override { TarvoTools::QuillManager::Analytics::Clear(); }

    /// The game controller with the progression "levels/Progression"; `started` false keeps it
    /// from loading the first level itself.
    Games::Game* CreateGame(bool started = true) {
        Games::Game* game = engine::SceneObject::Create("Game", mainScene)->AddComponent<Games::Game>();
        game->SetLevelProgression(engine::Resources::Load<Levels::LevelProgression>("levels/Progression"));
        game->SetEnabled(started);
        return game;
    }
    /// Runs frames until `done` holds; fails the test after ten seconds of game time.
    void RunUntil(const std::function<bool()>& done) { ASSERT_TRUE(simulation.RunUntil(done, 600)) << "timed out"; }
    bool Journaled(const std::string& entry) const { return std::find(journal.begin(), journal.end(), entry) != journal.end(); }
    /// The analytics event ids sent so far, in order.
    static std::vector<std::string> AnalyticsIds() {
        std::vector<std::string> ids;
        for (const auto& event : engine::services::LocalGameAnalytics::Shared().Events()) ids.push_back(event.eventId);
        return ids;
    }

    TempDataFolder data;
    TempLevelContent content;
    std::vector<std::string> journal;
    engine::Simulation simulation;
    engine::LogCapture log;
    engine::Scene* mainScene = nullptr;
};

}  // namespace FlowTests
