/*
 * Checks the component that renders a camera into a texture sized from a UI rectangle and shows it
 * in a raw image. The texture is made once both image and camera are known, and remade when the
 * rectangle's pixel size changes. The tests follow it through the camera's target, covering its
 * size, its replacement, its removal with the component and the fate of a target the camera had
 * before.
 */
#include "SceneryFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "gameplay-utils/RenderTextureFromCamera.h"

namespace Utils::testing {
namespace {

/// A 400 × 300 UI rectangle with a raw image, a portrait camera and the component joining them.
class RenderTextureFromCameraTest : public SceneryFixture {
protected:
    void SetUp() override {
        camera = engine::SceneObject::Create("PortraitCamera")->AddComponent<engine::Camera>();
        engine::SceneObject* panel = engine::SceneObject::CreateUI("Portrait");
        // The cast relies on `CreateUI` giving the object a rectangle transform instead of a plain
        // one.
        area = static_cast<engine::RectTransform*>(&panel->transform());
        area->SetSizeDelta({400.0f, 300.0f});
        image = panel->AddComponent<engine::RawImage>();
        portrait = panel->AddComponent<RenderTextureFromCamera>();
    }

    // Read afresh on each call, because the component can swap the texture; null means that the
    // camera has no target.
    engine::RenderTexture* Target() const { return camera->targetTexture.Get(); }

    engine::Camera* camera = nullptr;
    engine::RectTransform* area = nullptr;
    engine::RawImage* image = nullptr;
    RenderTextureFromCamera* portrait = nullptr;
};

TEST_F(RenderTextureFromCameraTest, HalfSizeFactorRendersIntoAHalfSizeTextureMadeOnce) {
    portrait->sizeFactor = 0.5f;
    portrait->SetRawImage(image);
    EXPECT_EQ(Target(), nullptr) << "no camera yet";
    portrait->SetCamera(camera);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    engine::RenderTexture* texture = Target();
    ASSERT_NE(texture, nullptr);
    // The rectangle measures 400 × 300, and a factor of 0.5 gives 200 × 150.
    EXPECT_EQ(texture->width(), 200);
    EXPECT_EQ(texture->height(), 150);
    EXPECT_EQ(texture->depth(), 16);
    EXPECT_EQ(texture->format(), engine::RenderTextureFormat::ARGB32);
    // The image refers to its texture by name, so a new texture also needs a new name here.
    EXPECT_EQ(image->texture, texture->name());

    area->SetSizeDelta({400.0f, 300.0f});  // same size again: a dimensions change all the same
    portrait->UpdateDimensions();
    EXPECT_EQ(Target(), texture) << "the same size keeps the same texture";
}

TEST_F(RenderTextureFromCameraTest, ARectangleResizeMakesANewTextureAndDropsTheOldOne) {
    portrait->SetRawImage(image);
    portrait->SetCamera(camera);
    // This reference does not keep the texture alive: it turns false once the texture is
    // destroyed, which a raw pointer could not show.
    const engine::Ref<engine::RenderTexture> first(Target());
    // Resizing alone must bring the new texture, without a call to `UpdateDimensions`. The old one
    // is checked a frame later, since destruction may wait for the end of the frame.
    area->SetSizeDelta({640.0f, 360.0f});
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->width(), 640);
    EXPECT_EQ(Target()->height(), 360);
    EXPECT_EQ(image->texture, Target()->name());
    sim.RunFrames(1);
    EXPECT_FALSE(first) << "the texture made for the old size is gone";

    engine::Object::Destroy(portrait);
    sim.RunFrames(1);
    EXPECT_EQ(Target(), nullptr) << "the texture goes with the component, and the camera draws to the screen again";
}

TEST_F(RenderTextureFromCameraTest, ATextureTheCameraAlreadyHadIsReleasedNotDestroyed) {
    auto* given = new engine::RenderTexture(32, 32, 24);
    given->Create();
    // The camera has this target before the component sees it, so the component did not create it.
    // It must free the texture's contents and detach it, but leave the object to its owner, here
    // the test, which destroys it at the end.
    camera->targetTexture = given;
    portrait->SetRawImage(image);
    portrait->SetCamera(camera);
    sim.RunFrames(1);
    const engine::Ref<engine::RenderTexture> kept(given);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(given->IsCreated());
    EXPECT_NE(Target(), given);
    engine::Object::Destroy(given);
}

struct SizeCase {
    engine::Vector2 rectangle;
    float sizeFactor;
    RenderTextureFromCamera::PixelSize expected;  // (0, 0): no texture
};

class RenderTextureSizes : public RenderTextureFromCameraTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RenderTextureSizes, RoundHalfToEvenWithinOneTo9998) {
    area->SetSizeDelta(GetParam().rectangle);
    portrait->sizeFactor = GetParam().sizeFactor;
    portrait->SetRawImage(image);
    portrait->SetCamera(camera);
    const RenderTextureFromCamera::PixelSize expected = GetParam().expected;
    // The default size marks the cases in which the rectangle is unusable and the camera must stay
    // without a target.
    if (expected == RenderTextureFromCamera::PixelSize{}) {
        EXPECT_EQ(Target(), nullptr);
        return;
    }
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->width(), expected.x);
    EXPECT_EQ(Target()->height(), expected.y);
    EXPECT_EQ(portrait->size, expected);
}

// 9998 is the largest accepted side, so 9999 gives no texture. Neither does a height of 0, nor 1 ×
// 0.4, which rounds to 0.
INSTANTIATE_TEST_SUITE_P(Cases, RenderTextureSizes,
                         ::testing::Values(SizeCase{{401.0f, 403.0f}, 0.5f, {200, 202}},  // 200.5 → 200, 201.5 → 202
                                           SizeCase{{9998.0f, 1.0f}, 1.0f, {9998, 1}},
                                           SizeCase{{9999.0f, 100.0f}, 1.0f, {}}, SizeCase{{100.0f, 0.0f}, 1.0f, {}},
                                           SizeCase{{1.0f, 1.0f}, 0.4f, {}}));

TEST_F(RenderTextureFromCameraTest, ACameraSetInContentIsTakenWhenCreated) {
    engine::SceneObject* panel = engine::SceneObject::CreateUI("Second");
    static_cast<engine::RectTransform&>(panel->transform()).SetSizeDelta({64.0f, 32.0f});
    // The panel is inactive while the fields are filled, so the component finds camera and image
    // in place when it wakes and needs no setter calls.
    panel->SetActive(false);
    auto* second = panel->AddComponent<RenderTextureFromCamera>();
    second->camera = camera;
    second->rawImage = panel->AddComponent<engine::RawImage>();
    panel->SetActive(true);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->width(), 64);
    EXPECT_EQ(second->bSize, (RenderTextureFromCamera::PixelSize{64, 32}));
}

}  // namespace
}  // namespace Utils::testing
