#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "menus/Star.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The win screen: the number of the level just won, the score counted up as vehicles park, a
/// progression bar gliding to the share of vehicles that arrived, and three stars lit at designer
/// thresholds of that share.
class Win : public TarvoTools::Menus::Menu {
public:
    /// "LEVEL n" of the level just won.
    engine::Ref<engine::Text> level;
    /// `scoreInt` with at least three digits.
    engine::Ref<engine::Text> score;
    std::int32_t scoreInt = 0;
    engine::Ref<Star> starA;
    /// Progression fraction at which star A lights.
    float unlockAtA = 0.0f;
    engine::Ref<Star> starB;
    float unlockAtB = 0.0f;
    engine::Ref<Star> starC;
    float unlockAtC = 0.0f;
    /// Scaled along x from 0 to 1 with the progression.
    engine::Ref<engine::Transform> progressionBar;
    /// Bar value shown, and the one it glides to.
    float progressionBarValue = 0.0f;
    float progressionBarValueTarget = 0.0f;
    /// Smoothing time of the bar, and its smoothing state.
    float barSmoothTime = 0.25f;
    float barVelocity = 0.0f;

    /// Sets the progression target (clamped to [0, 1]), lights the stars it reaches, and adds
    /// `_scoreToAdd` to the score, which punches.
    void UpdateProgression(float _progression, std::int32_t _scoreToAdd);

    /// Glides the bar toward the target.
    void Update() override;

protected:
    void OnShowStart() override;

private:
    void WriteScore();
    void SetBarScale(float x);
    void ResetStar(const engine::Ref<Star>& star, const char* field);
    void UnlockIfReached(const engine::Ref<Star>& star, float unlockAt, const char* field);
    engine::Tween scorePunch;
};

}  // namespace Menus
