/*
 * Turns progress reports into score text, lit stars and a gliding bar. OnShowStart puts everything
 * back to zero, and each UpdateProgression then moves the target and adds to the score. Stars are
 * tested against that target at once, while Update brings the visible bar after it frame by frame,
 * so a star can light before the bar gets there.
 */
#include "menus/Win.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "menus/RequiredReference.h"
#include "saves/PlayerProgress.h"

namespace Menus {
namespace {

constexpr float PunchStartScale = 1.1f;
constexpr float PunchDuration = 0.1f;

/// At least three digits, zero-padded: 0 gives "000", 1200 "1200", -5 "-005".
std::string ScoreText(std::int32_t value) {
    constexpr std::size_t MinimumDigits = 3;
    // Widened first because the lowest 32-bit value has no positive 32-bit counterpart:
    // -2147483648 becomes 2147483648 here.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string text = value < 0 ? "-" : "";
    // The sign is not counted as a digit: -42 has two digits, gets one zero and reads "-042".
    if (digits.size() < MinimumDigits) text.append(MinimumDigits - digits.size(), '0');
    return text + digits;
}

}  // namespace

void Win::OnShowStart() {
    Menu::OnShowStart();
    // The outro has already raised the player's level: this is the number of the level just won.
    if (engine::Text* text = RequiredReference(level, *this, "Win.level")) text->text = "LEVEL " + std::to_string(Saves::PlayerProgress::RunningLevel());
    scoreInt = 0;
    WriteScore();
    ResetStar(starA, "Win.starA");
    ResetStar(starB, "Win.starB");
    ResetStar(starC, "Win.starC");
    // SmoothDamp carries its speed in this field between frames, so a leftover value would push
    // the bar at the start of the next show.
    barVelocity = 0.0f;
    progressionBarValue = 0.0f;
    progressionBarValueTarget = 0.0f;
    SetBarScale(0.0f);
}

void Win::UpdateProgression(float _progression, std::int32_t _scoreToAdd) {
    // Set before the stars are tested, since they read it. A progression of 1.2 counts as 1, so a
    // threshold above 1 is never reached, while one of 0 is reached by the first call.
    progressionBarValueTarget = std::clamp(_progression, 0.0f, 1.0f);
    UnlockIfReached(starA, unlockAtA, "Win.starA");
    UnlockIfReached(starB, unlockAtB, "Win.starB");
    UnlockIfReached(starC, unlockAtC, "Win.starC");
    scoreInt += _scoreToAdd;
    WriteScore();
    // WriteScore has already logged a missing score text, so this lookup stays quiet.
    if (engine::Text* text = score.Get()) {
        // Ends a punch still running, so that two tweens don't drive the same scale when reports
        // come quickly.
        scorePunch.Kill();
        text->transform().SetLocalScale(engine::Vector3(PunchStartScale, PunchStartScale, PunchStartScale));
        scorePunch = engine::Tweens::Scale(&text->transform(), engine::Vector3::one(), PunchDuration)
                         .SetEase(engine::Ease::OutBack)
                         .SetUpdate(true);
    }
}

void Win::Update() {
    // Updates barVelocity as well as returning the new value.
    progressionBarValue = engine::Mathf::SmoothDamp(progressionBarValue, progressionBarValueTarget, barVelocity,
                                                    barSmoothTime, engine::Time::deltaTime());
    SetBarScale(progressionBarValue);
}

void Win::UnlockIfReached(const engine::Ref<Star>& star, float unlockAt, const char* field) {
    Star* widget = RequiredReference(star, *this, field);
    // A lit star is skipped, so repeated reports don't restart its swell, and it stays lit if the
    // progression later drops.
    if (widget && !widget->IsUnlocked() && progressionBarValueTarget >= unlockAt) widget->Unlock();
}

void Win::ResetStar(const engine::Ref<Star>& star, const char* field) {
    if (Star* widget = RequiredReference(star, *this, field)) widget->Reset();
}

void Win::WriteScore() {
    if (engine::Text* text = RequiredReference(score, *this, "Win.score")) text->text = ScoreText(scoreInt);
}

void Win::SetBarScale(float x) {
    if (engine::Transform* bar = RequiredReference(progressionBar, *this, "Win.progressionBar")) {
        // The scale is read back so that y and z keep their values.
        engine::Vector3 scale = bar->localScale();
        scale.x = x;
        bar->SetLocalScale(scale);
    }
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::Win) {
    using Menus::Win;
    type.Base<TarvoTools::Menus::Menu>();
    type.Field("level", &Win::level);
    type.Field("score", &Win::score);
    type.Field("starA", &Win::starA);
    type.Field("unlockAtA", &Win::unlockAtA);
    type.Field("starB", &Win::starB);
    type.Field("unlockAtB", &Win::unlockAtB);
    type.Field("starC", &Win::starC);
    type.Field("unlockAtC", &Win::unlockAtC);
    type.Field("progressionBar", &Win::progressionBar);
    type.Field("barSmoothTime", &Win::barSmoothTime);
}
