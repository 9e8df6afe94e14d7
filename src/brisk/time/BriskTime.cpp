/*
 * Advances static counters and times from the engine's frame and physics callbacks, then passes
 * each delta to a beat that drives the named clocks. The state is static, so it outlives the
 * instance until `Reset` clears it.
 */
#include "brisk/time/BriskTime.h"

#include <stdexcept>
#include <string>

#include "brisk/patterns/SingletonAutoLoadRegistry.h"
#include "engine/core/Resets.h"
#include "engine/core/Time.h"

BRISK_REGISTER_SINGLETON_AUTOLOAD(BriskTime);

namespace {

bool IsPhase(std::int32_t counter, std::int32_t on, std::int32_t each, const char* operation) {
    if (each == 0) throw std::invalid_argument(std::string("BriskTime.") + operation + ": each must not be 0");
    // 64-bit, so that no counter or phase overflows; % truncates toward zero as the rule wants.
    const std::int64_t dividend = static_cast<std::int64_t>(each) - on + counter;
    // With `on` 1 and `each` 3, counter 1 gives 3 - 1 + 1 = 3, so 1, 4 and 7 match.
    return dividend % each == 0;
}

}  // namespace

std::map<std::string, std::unique_ptr<BriskTimes::Clock>, std::less<>>& BriskTime::clocks() {
    // When first used after static initialization, the map is destroyed before the beats, which
    // the clocks' destructors still use.
    static std::map<std::string, std::unique_ptr<BriskTimes::Clock>, std::less<>> instance;
    return instance;
}

BriskTimes::Clock& BriskTime::GetClock(const std::string& name) {
    auto& registered = clocks();
    auto it = registered.find(name);
    if (it == registered.end()) it = registered.emplace(name, std::make_unique<BriskTimes::Clock>(1.0f, true, true)).first;
    return *it->second;
}

bool BriskTime::FrameSkip(std::int32_t on, std::int32_t each) { return IsPhase(frame, on, each, "FrameSkip"); }

bool BriskTime::FrameSkipFixed(std::int32_t on, std::int32_t each) {
    return IsPhase(frameFixed, on, each, "FrameSkipFixed");
}

void BriskTime::Reset() {
    // Destroying the clocks stops their fades and unsubscribes them; references from `GetClock`
    // dangle afterwards.
    clocks().clear();
    OnUpdateClock.RemoveAllListeners();
    OnFixedUpdateClock.RemoveAllListeners();
    frame = -1;
    frameFixed = -1;
    current = delta = currentFixed = deltaFixed = 0.0f;
}

void BriskTime::Awake() {
    SingletonAutoLoad::Awake();
    // Lifts the counters from -1 to 0, so the first `Update` runs as frame 1.
    ++frame;
    ++frameFixed;
}

void BriskTime::Update() {
    // Counter, delta and total change before the dispatch, so listeners already read this frame's
    // values.
    ++frame;
    delta = engine::Time::deltaTime();
    current += delta;
    OnUpdateClock.Dispatch(delta);
}

void BriskTime::FixedUpdate() {
    ++frameFixed;
    deltaFixed = engine::Time::fixedDeltaTime();
    currentFixed += deltaFixed;
    OnFixedUpdateClock.Dispatch(deltaFixed);
}

namespace {

const engine::Resets::Registrar reset{"brisk.time", [] { BriskTime::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace
