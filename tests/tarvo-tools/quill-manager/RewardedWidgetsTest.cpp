/*
 * Drives rewarded-video buttons and the yes/no offer against a fake ad SDK, whose availability and
 * results the tests set by hand. A button picks up availability on a later frame and shows it
 * through its sprite, its interactable flag and a spinning icon. A click asks for a video, and the
 * outcome arrives when the test finishes that video; the offer then relays it to its own
 * listeners. The remaining tests run timed effects, a countdown image and a delayed no-button, by
 * advancing simulated frames of 0.02 s.
 */
#include "AdvertisementFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/content/SceneLoader.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tarvo-tools/quill-manager/ButtonYesNoRewarded.h"
#include "tarvo-tools/quill-manager/RewardedButtonSwitchSprite.h"

namespace AdvertisementTests {
namespace {

using TarvoTools::QuillManager::ButtonYesNoRewarded;
using TarvoTools::QuillManager::RewardedButtonSwitchSprite;
using TarvoTools::QuillManager::RotationDirections;

/// A switch-sprite rewarded button on an inactive object (so fields are set before it is enabled),
/// with its icon and countdown image as children.
class RewardedButtonTest : public AdvertisementTest {
protected:
    // Returns the button still inactive, so a test can set more fields and then choose the moment
    // it is enabled. The parts it creates are kept in the fixture's pointers for later checks.
    RewardedButtonSwitchSprite* MakeButton() {
        buttonObject = engine::SceneObject::CreateUI("Rewarded");
        buttonObject->SetActive(false);
        button = buttonObject->AddComponent<engine::Button>();
        engine::SceneObject* iconObject = engine::SceneObject::CreateUI("Icon");
        iconObject->transform().SetParent(&buttonObject->transform());
        icon = iconObject->AddComponent<engine::Image>();
        engine::SceneObject* fillObject = engine::SceneObject::CreateUI("Countdown");
        fillObject->transform().SetParent(&buttonObject->transform());
        fill = fillObject->AddComponent<engine::Image>();
        auto* rewarded = buttonObject->AddComponent<RewardedButtonSwitchSprite>();
        rewarded->button = button;
        rewarded->image = icon;
        rewarded->imageProgression = fill;
        rewarded->spriteVideoAvailable = "video";
        rewarded->spriteVideoNotAvailable = "wait";
        rewarded->rotateVideoNotAvailable = true;
        rewarded->rewardedPlacement = "Chest";
        return rewarded;
    }
    float IconAngle() const { return icon->transform().localEulerAngles().z; }

    engine::SceneObject* buttonObject = nullptr;
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* fill = nullptr;
};

TEST_F(RewardedButtonTest, FollowsAvailabilityWithSpritesInteractableAndASteppedSpin) {
    Start();
    RewardedButtonSwitchSprite* rewarded = MakeButton();
    buttonObject->SetActive(true);
    EXPECT_EQ(icon->sprite, "wait");
    EXPECT_FALSE(button->interactable);
    // Both events are recorded on enabling, before any frame runs: one for rewarded ads as a whole
    // and one for this button's placement.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"AdsEstimation:Rewarded:Propose",
                                                        "AdsEstimation:Rewarded:Placement:Chest:Propose"}));

    // 8 steps of 45 degrees per 1 s turn: every angle seen is a whole step, and all steps show up.
    std::vector<int> steps;
    // 60 frames of 0.02 s are 1.2 s, a little more than one full turn, so all eight angles come up
    // wherever the spin begins.
    for (int frame = 0; frame < 60; ++frame) {
        sim.RunFrames(1);
        const float angle = IconAngle();
        const float inSteps = angle / 45.0f;
        EXPECT_NEAR(inSteps, std::round(inSteps), 1e-3f) << angle;
        // The modulo folds a reading close to 360 degrees, which rounds to 8, back onto step 0. A
        // step lasts about six frames (0.125 s), so a value is stored only when it differs from
        // the one before.
        const int step = static_cast<int>(std::lround(inSteps)) % 8;
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    }
    EXPECT_GE(steps.size(), 8u);
    EXPECT_TRUE(rewarded->rotateTweener.IsActive());

    // The fake SDK raises nothing here; the button is given a frame to take over the change. The
    // spin must end and also put the icon back upright, or the video sprite would stay tilted at
    // the last step.
    sdk.rewardedAvailable = true;
    sim.RunFrames(1);
    EXPECT_EQ(icon->sprite, "video");
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(rewarded->rotateTweener.IsActive());
    EXPECT_NEAR(IconAngle(), 0.0f, 1e-3f);

    buttonObject->SetActive(false);
    // Availability changes while the button is inactive, so a button that still reacted would
    // switch its sprite back to "wait".
    sdk.rewardedAvailable = false;
    sim.RunFrames(1);
    EXPECT_EQ(icon->sprite, "video") << "a disabled button no longer listens";
}

/// The yes/no offer as content wires it: the yes-button's click plays the video through its rewarded
/// button, whose events go through the offer, which passes the reward on.
TEST_F(RewardedButtonTest, TheOfferWiredInContentPlaysTheVideoAndPassesTheRewardOn) {
    sdk.rewardedAvailable = true;
    Start();
    engine::Scene* scene = engine::SceneManager::CreateScene("Offer");
    // The click travels from the yes-button to its rewarded component, then to the offer. The
    // argument {"event": 0} forwards the first value of the event itself, here whether the reward
    // was earned, instead of a constant written in the content.
    const char* const kOffer = R"([{"id": "offer", "rectTransform": {}, "components": [
        {"type": "TarvoTools::QuillManager::ButtonYesNoRewarded", "noButtonCanvasGroup": {"ref": "no"}}],
      "children": [
        {"id": "yes", "rectTransform": {}, "components": [
          {"type": "engine::Button", "onClick": [{"target": {"ref": "yes", "component":
            "TarvoTools::QuillManager::RewardedButtonSwitchSprite"}, "call": "OnClick"}]},
          {"type": "TarvoTools::QuillManager::RewardedButtonSwitchSprite", "rewardedPlacement": "SkipLevel",
           "button": {"ref": "yes"},
           "OnClickBeforeRewarded": [{"target": {"ref": "offer", "component":
             "TarvoTools::QuillManager::ButtonYesNoRewarded"}, "call": "OnClickYesBeforeRewarded"}],
           "OnClickAfterRewarded": [{"target": {"ref": "offer", "component":
             "TarvoTools::QuillManager::ButtonYesNoRewarded"}, "call": "OnClickYesAfterRewarded", "args": [{"event": 0}]}]}]},
        {"id": "no", "rectTransform": {}, "components": [{"type": "engine::CanvasGroup"},
          {"type": "engine::Button", "onClick": [{"target": {"ref": "offer", "component":
            "TarvoTools::QuillManager::ButtonYesNoRewarded"}, "call": "OnClickNo"}]}]}]}])";
    // The loader returns its list of problems, so comparing with an empty list prints whatever
    // reference or type failed to resolve.
    ASSERT_EQ(engine::LoadSceneFromText(*scene, kOffer, "offer.scene.json"), std::vector<std::string>{});
    auto* offer = engine::SceneObject::Find("offer")->GetComponent<ButtonYesNoRewarded>();
    std::vector<std::string> heard;
    offer->OnYesBeforeRewarded.AddListener([&heard] { heard.push_back("yes"); });
    offer->OnYesAfterRewarded.AddListener([&heard](bool r) { heard.push_back(r ? "rewarded" : "not rewarded"); });
    offer->OnNo.AddListener([&heard] { heard.push_back("no"); });

    engine::SceneObject::Find("offer/yes")->GetComponent<engine::Button>()->OnPointerClick({});
    // The click has only requested a video at this point; the result comes from FinishRewarded,
    // which is why "yes" is heard before "rewarded".
    ASSERT_EQ(sdk.rewardedVideos.size(), 1u);
    sdk.FinishRewarded(true);
    // A second round on the same button shows that it can be used again after a finished video,
    // and that a refused reward is still passed on, as false.
    engine::SceneObject::Find("offer/yes")->GetComponent<engine::Button>()->OnPointerClick({});
    sdk.FinishRewarded(false);
    sim.RunSeconds(1.5);  // the no-button shows up after its delay
    engine::SceneObject::Find("offer/no")->GetComponent<engine::Button>()->OnPointerClick({});

    EXPECT_EQ(heard, (std::vector<std::string>{"yes", "rewarded", "yes", "not rewarded", "no"}));
    const std::vector<std::string> events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "AdsEstimation:Rewarded:Placement:SkipLevel:Completed"), events.end());
}

TEST_F(RewardedButtonTest, CountdownEmptiesLinearlyAndHidesWhenDisabled) {
    Start();
    RewardedButtonSwitchSprite* rewarded = MakeButton();
    rewarded->autoProgression = true;
    rewarded->autoProgressionDuration = 2.0f;
    buttonObject->SetActive(true);
    EXPECT_TRUE(rewarded->showProgression);
    EXPECT_TRUE(fill->sceneObject().activeSelf());
    sim.RunSeconds(1.0);
    // After 1 s of the 2 s duration half is left. The tolerance of 0.02 equals 0.04 s of
    // countdown, or two frames.
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    // 2.1 s in total, just past the end, so the fill must rest at exactly 0 and not run below it.
    sim.RunSeconds(1.1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);

    buttonObject->SetActive(false);
    EXPECT_FALSE(rewarded->showProgression);
    // Changed while the object is inactive, because the flag takes effect on enabling: this time
    // the countdown image must stay hidden.
    rewarded->autoProgression = false;
    buttonObject->SetActive(true);
    EXPECT_FALSE(fill->sceneObject().activeSelf());
}

TEST_F(AdvertisementTest, NoButtonCannotBePressedDuringItsFirstSecondEvenWithTheGamePaused) {
    engine::SceneObject* offer = engine::SceneObject::CreateUI("Offer");
    offer->SetActive(false);
    engine::SceneObject* noObject = engine::SceneObject::CreateUI("No");
    noObject->transform().SetParent(&offer->transform());
    auto* group = noObject->AddComponent<engine::CanvasGroup>();
    auto* noButton = noObject->AddComponent<engine::Button>();
    auto* yesNo = offer->AddComponent<ButtonYesNoRewarded>();
    yesNo->noButtonCanvasGroup = group;
    int declined = 0;
    yesNo->OnNo.AddListener([&declined] { ++declined; });
    noButton->onClick.AddListener([yesNo] { yesNo->OnClickNo(); });

    // With game time stopped, the delay and the fade below can finish only if they run on real
    // time.
    engine::Time::SetTimeScale(0.0f);
    offer->SetActive(true);
    sim.RunFrames(45);  // 0.9 s of real time
    EXPECT_FALSE(noButton->IsInteractable());
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*noButton), 0.0f);
    // The click is delivered directly, without a raycast, so blocksRaycasts cannot stop it; the
    // button itself has to refuse it.
    noButton->OnPointerClick({});
    EXPECT_EQ(declined, 0);

    // 53 frames in all, 1.06 s: just past the one-second delay, while the fade is still under way.
    // The button already accepts clicks then.
    sim.RunFrames(8);
    EXPECT_TRUE(noButton->IsInteractable());
    noButton->OnPointerClick({});
    EXPECT_EQ(declined, 1);
    // Now at 68 frames, 1.36 s, which is beyond the delay plus the quarter-second fade (1.25 s).
    sim.RunFrames(15);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "faded in over a quarter second";

    // Switched off and on with no frame between, so the hiding has to happen in the enabling
    // itself and not on a later update.
    offer->SetActive(false);
    offer->SetActive(true);
    EXPECT_FALSE(noButton->IsInteractable()) << "hidden again each time the offer shows";
}

}  // namespace
}  // namespace AdvertisementTests
