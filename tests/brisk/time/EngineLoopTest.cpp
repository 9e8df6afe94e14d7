/*
 * Checks that a running EngineLoop component turns the engine's frame beats into shared signals,
 * and where those signals fall among another component's own Update and LateUpdate. Listeners and
 * the noting component append to one vector, so the order of its strings is the evidence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BriskTimeFixture.h"
#include "brisk/time/EngineLoop.h"
#include "engine/core/Behaviour.h"
#include "engine/signals/Signals.h"

namespace BriskTimeTesting {
namespace {

using BriskKit::EngineLoop;

/// Notes each component beat, to place the relayed signals among them.
class BeatNoter : public engine::Behaviour {
public:
    explicit BeatNoter(std::vector<std::string>& inBeats) : beats(inBeats) {}
    void Update() override { beats.push_back("component update"); }
    void LateUpdate() override { beats.push_back("component late"); }

private:
    // Refers to the test's local vector, which has to outlive the last frame run.
    std::vector<std::string>& beats;
};

using EngineLoopTest = BriskTimeFixture;

TEST_F(EngineLoopTest, RelaysTheThreeBeatsAsSharedSignals) {
    std::vector<std::string> beats;
    engine::Signals::Get<EngineLoop::OnUpdate>().AddListener([&] { beats.push_back("update"); });
    engine::Signals::Get<EngineLoop::OnFixedUpdate>().AddListener([&] { beats.push_back("fixed"); });
    engine::Signals::Get<EngineLoop::OnLateUpdate>().AddListener([&] { beats.push_back("late"); });
    // Created before the loop, so creation order alone would put its beats ahead of the signals.
    engine::SceneObject::Create("Noter")->AddComponent<BeatNoter>(beats);
    engine::SceneObject::Create("BriskKit::EngineLoop", engine::SceneManager::persistentScene())->AddComponent<EngineLoop>();

    sim.RunFrames(1);  // both start
    beats.clear();
    sim.RunFrames(2);
    // Assumes exactly one fixed step in each frame, so it depends on the fixture's frame length.
    const std::vector<std::string> frame{"fixed", "update", "component update", "late", "component late"};
    std::vector<std::string> twoFrames = frame;
    twoFrames.insert(twoFrames.end(), frame.begin(), frame.end());
    EXPECT_EQ(beats, twoFrames) << "as an auto-loaded singleton it runs before plain components";
    EXPECT_NE(EngineLoop::Instance(), nullptr);
}

}  // namespace
}  // namespace BriskTimeTesting
