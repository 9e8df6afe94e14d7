// A menu's show as content wires it: a designer fixture, JSON only, whose menu plays a library sound
// and a pulse when it starts showing, through the audio library and the haptic manager, so the
// player's sound switch and the vibration switch hold for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../HapticPulses.h"
#include "../convoys/GameContent.h"
#include "brisk/time/BriskTime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/services/LocalHaptics.h"
#include "gameplay-utils/HapticManager.h"
#include "tarvo-tools/audio/EasyAudio.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace MenusTests {
namespace {

using engine::services::HapticKind;
using engine::services::LocalHaptics;
using TarvoTools::EasyAudios::EasyAudio;

constexpr const char* kScene = R"([
  {"id": "audio", "components": [{"type": "TarvoTools::EasyAudios::EasyAudio", "library": {"asset": "audio/Library"}}]},
  {"id": "haptics", "components": [{"type": "Utils::HapticManager"}]},
  {"id": "menus", "rectTransform": {}, "components": [{"type": "engine::Canvas"}, {"type": "TarvoTools::Menus::MenuManager"}],
   "children": [
    {"id": "win", "rectTransform": {}, "components": [
      {"type": "Menus::Game", "body": {"ref": "winBody", "component": "TarvoTools::Menus::Body"},
       "OnShowStartEvent": [{"target": {"asset": "audio/Win"}, "call": "Play"},
                            {"target": {"instance": "Utils::HapticManager"}, "call": "Success"}]}],
     "children": [{"id": "winBody", "rectTransform": {}, "components": [{"type": "engine::CanvasGroup"},
       {"type": "TarvoTools::Menus::Body", "rectTransform": {"ref": "winBody", "component": "engine::RectTransform"},
        "canvasGroup": {"ref": "winBody", "component": "engine::CanvasGroup"}}]}]}]}])";

/// The fixture's scene over a content folder holding a one-entry library ("Win", on the game's own
/// clip), the shared game time running.
class MenuFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("CONVOY_ASSETS");
        ASSERT_NE(assets, nullptr);
        engine::Audio::SetClipFolder(std::filesystem::path(assets) / "audio");
        content.WriteAsset("audio/Win", R"({"type": "TarvoTools::EasyAudios::LibraryElement", "_name": "Win",
            "audioClip": "win", "volume": 0.8, "channel": "Jingle", "selfInterruption": true})");
        content.WriteAsset("audio/Library", R"({"type": "TarvoTools::EasyAudios::Library", "elements": [{"asset": "audio/Win"}]})");
        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
        ASSERT_EQ(engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Fixture"), kScene, "fixture.scene.json"),
                  std::vector<std::string>{});
        // Hidden menus are switched off: look under the manager, inactive objects included.
        win = engine::SceneObject::Find("menus")->GetComponentInChildren<TarvoTools::Menus::Menu>(true);
        ASSERT_NE(win, nullptr);
        audio = engine::SceneObject::Find("audio")->GetComponent<EasyAudio>();
        sim.RunFrames(1);
    }
    void TearDown() override {
        engine::Audio::SetClipFolder({});
    }

    /// Shows the menu and hides it again at once, as a level's end and unload would.
    void ShowAndHide() {
        win->Show();
        sim.RunFrames(1);
        win->HideImmediately();
    }
    /// The engine source of the library's sound playing now, or nullptr.
    const engine::AudioSource* Playing(const std::string& element) const {
        for (const auto& ref : audio->usedSources) {
            const auto* source = ref.Get();
            if (source && source->LibraryElement() && source->LibraryElement()->_name == element &&
                source->AudioSource()->isPlaying())
                return source->AudioSource();
        }
        return nullptr;
    }

    ConvoyTesting::GameContent content;
    engine::Simulation sim{1.0 / 60.0};
    TarvoTools::Menus::Menu* win = nullptr;
    EasyAudio* audio = nullptr;
};

TEST_F(MenuFeedbackTest, ShowingPlaysTheLibrarySoundAndASuccessPulse) {
    ASSERT_EQ(Playing("Win"), nullptr);
    ShowAndHide();
    const engine::AudioSource* sound = Playing("Win");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->clip, "win");
    EXPECT_FLOAT_EQ(sound->volume, 0.8f) << "the entry's volume at full master volume";
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::Success), 1);

    ShowAndHide();
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::Success), 2) << "every show";
    EXPECT_EQ(audio->usedSources.size(), 1u) << "the jingle restarts on its channel rather than doubling";
}

TEST_F(MenuFeedbackTest, ThePlayersSwitchesSilenceTheSoundAndThePulse) {
    audio->EnableAudio(false);
    Utils::HapticManager::enableVibration = false;
    ShowAndHide();
    const engine::AudioSource* sound = Playing("Win");
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->volume, 0.0f) << "played, but at the muted master volume";
    EXPECT_TRUE(LocalHaptics::Shared().Pulses().empty());
}

}  // namespace
}  // namespace MenusTests
