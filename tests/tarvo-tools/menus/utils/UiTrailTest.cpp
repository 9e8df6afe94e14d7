/*
 * Checks that a world-space trail keeps to a UI element as the camera sees it. On each frame the
 * follower is placed on the camera ray through the element's screen position, and the trail's
 * lifetime is scaled by the element's alpha. Clearing is a request held in a flag and carried out
 * on a later frame, and showing a hidden trail raises the same flag.
 */
#include <gtest/gtest.h>

#include "MenuUiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "tarvo-tools/menus/utils/UiTrail.h"

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::UiTrail;

/// A main camera at the origin looking along +Z, a UI element on the canvas and a trail following
/// it from a child object.
class UiTrailTest : public MenuUiFixture {
protected:
    UiTrailTest() {
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();

        engine::RectTransform& element = MakeBox(canvasRect(), "Coin", {20, 20});
        element.SetPosition({540, 960, 0});
        group = element.sceneObject().AddComponent<engine::CanvasGroup>();

        // The follower is kept inactive until its references are set. On an active object UiTrail
        // checks for its renderer as soon as it is added, as the "Lonely" test shows, and would
        // log an error here.
        engine::SceneObject* follower = engine::SceneObject::Create("Follower");
        follower->SetActive(false);
        engine::SceneObject* trailObject = engine::SceneObject::Create("Trail");
        trailObject->transform().SetParent(&follower->transform(), false);
        trailRenderer = trailObject->AddComponent<engine::TrailRenderer>();
        trailRenderer->time = 2.0f;
        // With no minimum distance, even small moves add points, so the point counts below depend
        // on the frames run.
        trailRenderer->minVertexDistance = 0.0f;
        uiTrail = follower->AddComponent<UiTrail>();
        uiTrail->trailRenderer = trailRenderer;
        uiTrail->targetTransform = &element;
        uiTrail->targetCanvasGroup = group;
        follower->SetActive(true);
    }

    engine::Camera* camera = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::TrailRenderer* trailRenderer = nullptr;
    UiTrail* uiTrail = nullptr;
};

TEST_F(UiTrailTest, SitsOnTheCameraRayThroughTheElementAtItsDistance) {
    sim.RunFrames(1);
    const engine::Vector3 centre = uiTrail->transform().position();
    // The pixel (540, 960) lies on the camera's axis, so x and y must be 0 and only the distance
    // of 5 along the ray remains.
    const engine::Ray ray = camera->ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_NEAR((centre - ray.origin).magnitude(), 5.0f, 1e-4f);

    group->transform().SetPosition({900, 1500, 0});
    sim.RunFrames(1);
    const engine::Vector3 corner = uiTrail->transform().position();
    // Projecting the follower back must give the element's own pixel, which checks the placement
    // away from the centre without repeating its formula.
    const engine::Vector3 seen = camera->WorldToScreenPoint(corner);
    EXPECT_NEAR(seen.x, 900.0f, 1e-2f);
    EXPECT_NEAR(seen.y, 1500.0f, 1e-2f);
    EXPECT_GT(corner.x, 0.0f);
}

TEST_F(UiTrailTest, TheTrailShortensAsTheElementFades) {
    sim.RunFrames(1);
    EXPECT_FLOAT_EQ(trailRenderer->time, 2.0f);
    group->alpha = 0.25f;
    sim.RunFrames(1);
    // The lifetime is the renderer's initial 2 s times alpha: 2 × 0.25 = 0.5. It is taken from the
    // initial value, not from the last one, or successive fades would compound.
    EXPECT_FLOAT_EQ(trailRenderer->time, 0.5f);
    group->alpha = 0.0f;
    sim.RunFrames(1);
    EXPECT_FLOAT_EQ(trailRenderer->time, 0.0f) << "a faded element leaves no trail";
}

TEST_F(UiTrailTest, ClearingHidingAndShowingStartTheTrailAfresh) {
    for (int i = 0; i < 5; ++i) {
        group->transform().SetPosition({540.0f + 50.0f * static_cast<float>(i), 960, 0});
        sim.RunFrames(1);
    }
    ASSERT_GE(trailRenderer->positionCount(), 4u);
    uiTrail->ClearTrail();
    sim.RunFrames(1);
    EXPECT_LE(trailRenderer->positionCount(), 1u) << "only the point recorded after the clear";
    // The flag drops once the clear has been carried out, so later frames can build the trail up
    // again.
    EXPECT_FALSE(uiTrail->clearTrail);

    uiTrail->Hide();
    EXPECT_FALSE(trailRenderer->sceneObject().activeSelf());
    uiTrail->Show();
    EXPECT_TRUE(trailRenderer->sceneObject().activeSelf());
    EXPECT_TRUE(uiTrail->clearTrail);
}

TEST_F(UiTrailTest, WithoutATrailRendererItSaysSo) {
    engine::LogCapture log;
    engine::SceneObject* object = engine::SceneObject::Create("Lonely");
    object->AddComponent<UiTrail>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "UiTrail on \"Lonely\": no trailRenderer is set"), 1u);
    // Updates must also get through without a renderer, not just the moment the component is
    // added.
    sim.RunFrames(2);
}

}  // namespace
}  // namespace MenuUtilsTesting
