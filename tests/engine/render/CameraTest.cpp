/*
 * Checks the arithmetic between world space, screen pixels and rays, then how a camera picks its
 * view matrix, its output size and its place as the main one, and last how a render texture keeps
 * its own record. Nothing is drawn here: expected values follow by hand from the fixture's camera
 * and screen size. The screen size is shared static state that some tests change, so the fixture
 * sets it again before each camera test. The camera is reached through a plain pointer, and a test
 * that destroys its object must not use it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each component separately, so pixels and world units
// are held to the same number. The checks are non-fatal, and a failure names these lines rather
// than the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A 1080 × 1920 screen and one camera at (0, 2, −10), looking down world +Z.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920, 420.0f);
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0.0f, 2.0f, -10.0f});
    }

    Simulation sim;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PointInFrontProjectsToTheCentreAtItsDistance) {
    // The z result is a distance in world units, not a 0 to 1 depth: 5 − (−10) = 15. A point on
    // the camera's axis lands on half of 1080 × 1920.
    ExpectNear(camera->WorldToScreenPoint({0.0f, 2.0f, 5.0f}), {540.0f, 960.0f, 15.0f});
}

TEST_F(CameraTest, ScreenSidesFollowTheLeftHandedConvention) {
    const Vector3 right = camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    const Vector3 up = camera->WorldToScreenPoint({0.0f, 3.0f, 0.0f});
    EXPECT_GT(right.x, 540.0f) << "world +X is to the right of the screen";
    EXPECT_GT(up.y, 960.0f) << "world +Y is up on the screen (origin bottom-left)";
    const Vector3 behind = camera->WorldToScreenPoint({0.0f, 2.0f, -20.0f});
    EXPECT_LT(behind.z, 0.0f) << "a point behind the camera has a negative distance";
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTripsForBothProjections) {
    // Turning about three axes at once makes a swapped axis or a wrong sign show up, which an
    // unturned camera could hide.
    camera->transform().SetEulerAngles({20.0f, 35.0f, 5.0f});
    const Vector3 points[] = {{1.0f, 2.5f, 3.0f}, {-4.0f, 0.0f, 8.0f}, {0.3f, 6.0f, 20.0f}};
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        for (const Vector3& world : points) {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            // The screen point's z carries the distance back in; without it a pixel would stand
            // for a whole line of world points.
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
        }
    }
}

TEST_F(CameraTest, PerspectiveEdgesMatchTheFieldOfView) {
    camera->fieldOfView = 90.0f;  // the top edge is at 45°: as high as it is far
    // The camera stands at height 2 and 10 units away, so the top edge at 45° is at 2 + 10 = 12.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 12.0f, 0.0f}).y, 1920.0f, 0.05f);
    camera->orthographic = true;
    // The size is half the visible height, so the top edge is at 2 + 4 = 6 however far the point
    // is. Half the width is 4 · 1080 / 1920 = 2.25.
    camera->orthographicSize = 4.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 6.0f, 30.0f}).y, 1920.0f, 0.05f);
    EXPECT_NEAR(camera->WorldToScreenPoint({4.0f * 1080.0f / 1920.0f, 2.0f, 30.0f}).x, 1080.0f, 0.05f);
}

TEST_F(CameraTest, EveryChangeOfLensScreenOrPlacementShowsInTheNextConversion) {
    // The camera caches its matrices: after each change it must agree with a camera made afresh.
    const auto expectLikeAFreshCamera = [&](const char* what) {
        SceneObject* object = SceneObject::Create("Fresh");
        object->transform().SetPositionAndRotation(camera->transform().position(), camera->transform().rotation());
        Camera* fresh = object->AddComponent<Camera>();
        // The lens fields are copied by hand. A new field that changes the projection must be
        // added here, or the two cameras will differ for no fault of the cache.
        fresh->orthographic = camera->orthographic;
        fresh->fieldOfView = camera->fieldOfView;
        fresh->orthographicSize = camera->orthographicSize;
        fresh->nearClipPlane = camera->nearClipPlane;
        fresh->farClipPlane = camera->farClipPlane;
        for (const Vector3& p : {Vector3(1.0f, 3.0f, 0.0f), Vector3(-2.0f, 0.5f, 12.0f)}) {
            SCOPED_TRACE(what);
            ExpectNear(camera->WorldToScreenPoint(p), fresh->WorldToScreenPoint(p), 1e-3f);
        }
        Object::DestroyImmediate(object);
    };
    // This first call fills the cache, so that the later changes meet old matrices that must be
    // dropped.
    expectLikeAFreshCamera("first use");
    camera->fieldOfView = 30.0f;
    expectLikeAFreshCamera("narrower lens");
    // The screen changes without any call on the camera, so the cache has to notice the new
    // aspect, 1.125 instead of 0.5625, by itself.
    Screen::SetSize(1080, 960, 420.0f);
    expectLikeAFreshCamera("new aspect");
    camera->transform().SetPositionAndRotation({1.0f, 3.0f, -8.0f}, Quaternion::Euler(10.0f, 20.0f, 0.0f));
    expectLikeAFreshCamera("moved and turned");
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50.0f;
    camera->orthographic = true;
    camera->orthographicSize = 3.0f;
    expectLikeAFreshCamera("orthographic");
}

TEST_F(CameraTest, RayThroughTheCentreRunsAlongForward) {
    camera->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const Ray ray = camera->ScreenPointToRay({540.0f, 960.0f, 0.0f});
    ExpectNear(ray.direction, {1.0f, 0.0f, 0.0f});
    // With the camera turned to world +X, the near distance of 0.3 is added to x: 0 + 0.3. Height
    // and z stay the camera's own.
    ExpectNear(ray.origin, {0.3f, 2.0f, -10.0f});  // from the near plane
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
    camera->orthographic = true;
    const Ray corner = camera->ScreenPointToRay({0.0f, 0.0f, 0.0f});
    const Ray centre = camera->ScreenPointToRay({540.0f, 960.0f, 0.0f});
    ExpectNear(corner.direction, {0.0f, 0.0f, 1.0f});
    ExpectNear(centre.direction, {0.0f, 0.0f, 1.0f});
    // The default orthographic size is 5, so the bottom edge is at 2 − 5 = −3.
    EXPECT_NEAR(corner.origin.y, 2.0f - 5.0f, 1e-3f);
}

TEST_F(CameraTest, ViewMatrixOverrideStaysUntilReset) {
    const Matrix4x4 own = camera->worldToCameraMatrix();
    ExpectNear(own.MultiplyPoint3x4({0.0f, 2.0f, -5.0f}), {0.0f, 0.0f, -5.0f});  // camera space looks down -Z
    // The translation is multiplied from the left, so it acts after the view matrix, in camera
    // space, and moves the picture's contents one unit to the right.
    const Matrix4x4 shaken = Matrix4x4::Translate({1.0f, 0.0f, 0.0f}) * own;
    camera->setWorldToCameraMatrix(shaken);
    camera->transform().SetPosition({50.0f, 0.0f, 0.0f});
    EXPECT_EQ(camera->worldToCameraMatrix(), shaken) << "the override ignores the transform";
    // The override puts this point at x = 1 in camera space, right of the centre. From the
    // transform, now at x = 50, it would be far to the left.
    EXPECT_GT(camera->WorldToScreenPoint({0.0f, 2.0f, 0.0f}).x, 540.0f) << "conversions use the override";
    camera->ResetWorldToCameraMatrix();
    EXPECT_FALSE(camera->hasWorldToCameraOverride());
    ExpectNear(camera->worldToCameraMatrix().MultiplyPoint3x4({50.0f, 0.0f, 5.0f}), {0.0f, 0.0f, -5.0f});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr) << "untagged";
    Camera* second = SceneObject::Create("Second")->AddComponent<Camera>();
    second->sceneObject().SetTag("MainCamera");
    // The tag is given to the second camera first, so the next check shows that the order of
    // enabling decides and not the order of tagging.
    camera->sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera) << "enabled first";
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    Object::DestroyImmediate(&camera->sceneObject());
    // The second camera is still tagged and enabled, but its object is inactive, so it does not
    // count.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TargetTextureGivesThePixelSizeAndAspect) {
    EXPECT_EQ(camera->pixelWidth(), 1080);
    // Made with new because DestroyImmediate ends its life below; a local object would be
    // destroyed twice.
    auto* texture = new RenderTexture(200, 150, 16, RenderTextureFormat::ARGB32);
    camera->targetTexture = texture;
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_EQ(camera->pixelHeight(), 150);
    EXPECT_FLOAT_EQ(camera->aspect(), 200.0f / 150.0f);
    ExpectNear(camera->WorldToScreenPoint({0.0f, 2.0f, 0.0f}), {100.0f, 75.0f, 10.0f});
    EXPECT_EQ(RenderTexture::Find(texture->name()), texture);
    Object::DestroyImmediate(texture);
    EXPECT_EQ(camera->pixelWidth(), 1080) << "back to the screen once the texture is gone";
}

TEST_F(CameraTest, ScreenWithoutHeightGivesAspectOne) {
    Screen::SetSize(100, 0, 420.0f);
    // A height of 0 would make the division infinite or undefined, so the aspect falls back to 1.
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST(RenderTexture, KeepsItsSizeFormatAndName) {
    RenderTexture a(200, 150, 16, RenderTextureFormat::ARGB32);
    RenderTexture b(64, 64, 24, RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(a.width(), 200);
    EXPECT_EQ(a.height(), 150);
    EXPECT_EQ(a.depth(), 16);
    EXPECT_EQ(b.format(), RenderTextureFormat::ARGBHalf);
    EXPECT_NE(a.name(), b.name());
    a.Create();
    EXPECT_TRUE(a.IsCreated());
    a.Release();
    EXPECT_FALSE(a.IsCreated());
    EXPECT_EQ(a.width(), 200) << "releasing keeps the size";
}

TEST(RenderTexture, BadSizesAndDepthsAreReportedAndReplaced) {
    struct Case {
        int width, height, depth;
        int expectedWidth, expectedHeight, expectedDepth;
        const char* message;
    };
    // Sizes are clamped to 1 to 16384. A depth of 17 bits becomes 24 and a negative one 0. The
    // last field is the piece of text looked for in the log.
    for (const Case c : {Case{0, 10, 16, 1, 10, 16, "width 0"}, Case{10, 20000, 16, 10, 16384, 16, "height 20000"},
                         Case{10, 10, 17, 10, 10, 24, "17 bits"}, Case{10, 10, -3, 10, 10, 0, "-3 bits"}}) {
        // The capture must exist before the texture, because the constructor is what reports the
        // bad value. A new capture per case keeps the count at exactly one.
        LogCapture log;
        RenderTexture texture(c.width, c.height, c.depth);
        EXPECT_EQ(texture.width(), c.expectedWidth) << c.message;
        EXPECT_EQ(texture.height(), c.expectedHeight) << c.message;
        EXPECT_EQ(texture.depth(), c.expectedDepth) << c.message;
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1u) << c.message;
    }
}

}  // namespace
}  // namespace engine
