// The shipped feedback wiring in played levels: a player who only taps loses level 1 (obstacles
// reach the convoy, the pusher riding ahead bumps some), then the bot wins the replay. One run
// serves every check: which library sounds played and which pulses the haptics package logged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "../game/HapticPulses.h"
#include "ScratchTest.h"
#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/LevelResults.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/services/LocalHaptics.h"
#include "gameplay-utils/HapticManager.h"
#include "tarvo-tools/audio/EasyAudio.h"
#include "tarvo-tools/audio/LibraryElement.h"

namespace {

namespace fs = std::filesystem;
using engine::services::HapticKind;
using engine::services::LocalHaptics;
using TarvoTools::EasyAudios::EasyAudio;

/// Library sounds heard over a run: each counted once per start.
class Ears {
public:
    /// Counts the sources whose sound started since the last frame.
    void Listen() {
        std::set<const engine::AudioSource*> now;
        if (const EasyAudio* audio = EasyAudio::Instance())
            for (const auto& ref : audio->usedSources) {
                const auto* source = ref.Get();
                const engine::AudioSource* sound = source ? source->AudioSource() : nullptr;
                if (!sound || !source->LibraryElement() || !sound->isPlaying()) continue;
                now.insert(sound);
                // A sound starts counting time with the frame after its start: time 0 is a (re)start.
                if (!playing_.count(sound) || sound->time() == 0.0f) ++heard_[source->LibraryElement()->_name];
            }
        playing_ = std::move(now);
    }
    int Heard(const std::string& sound) const {
        const auto found = heard_.find(sound);
        return found == heard_.end() ? 0 : found->second;
    }

private:
    std::set<const engine::AudioSource*> playing_;
    std::map<std::string, int> heard_;
};

/// A booted game on a scratch data folder.
class ShippedFeedback : public AppTests::InProcessGame<> {
protected:
    void SetUp() override {
        AppTests::ScratchTest::SetUp();
        BootGame();
    }
};

TEST_F(ShippedFeedback, ALostThenWonLevelSoundsAndPulsesAtEachMoment) {
    engine::Loop loop(engine::Loop::Settings{true, 1.0 / 60.0});
    app::LevelResults results;
    app::Autoplay bot;
    Ears ears;
    const engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    // Taps every 2.5 s until the level is lost, then the bot plays the replay until it wins.
    for (int frame = 0; frame < 30000 && results.won() == 0; ++frame) {
        if (results.lost() == 0) {
            if (frame % 150 == 60) engine::Input::InjectDown(0, centre);
            if (frame % 150 == 63) engine::Input::InjectUp(0, centre);
        } else if (results.unloaded() > 0) {
            bot.Step();
        }
        loop.RunFrame();
        ears.Listen();
    }
    ASSERT_EQ(results.lost(), 1);
    ASSERT_EQ(results.won(), 1);

    // Every lost vehicle explodes with its bang and a heavy pulse (bangs of one frame share a count).
    const int startLife = 4;  // GameSettings at difficulty 0
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::HeavyImpact), startLife);
    EXPECT_GE(ears.Heard("Explosion"), 1);
    EXPECT_LE(ears.Heard("Explosion"), startLife);

    // The pusher hits obstacles: a light pulse each, and their sounds.
    const int light = GameTesting::HapticPulses(HapticKind::LightImpact);
    EXPECT_GE(light, 8) << "the bot shoves every obstacle of level 1";
    EXPECT_GE(ears.Heard("Hit"), 1);
    EXPECT_LE(ears.Heard("Hit"), light);

    // The end screens, the start screens and the music.
    EXPECT_EQ(ears.Heard("Lose"), 1);
    EXPECT_EQ(ears.Heard("Win"), 1);
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::Failure), 1);
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::Success), 1);
    EXPECT_EQ(ears.Heard("Tap"), 2) << "the start screen of each try";
    EXPECT_EQ(ears.Heard("Music"), 1) << "one loop for the whole run";
}

}  // namespace
