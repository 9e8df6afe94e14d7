// The OpenGL back-end under SDL's offscreen driver (Mesa's software rasteriser on CI): small scenes
// drawn at 270 × 480, checked pixel by pixel through the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include "../routines/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

constexpr int kWidth = 270, kHeight = 480;
// The three channels differ clearly, so a picture with swapped channels cannot pass for sky.
constexpr Color kSky{0.2f, 0.4f, 0.8f, 1.0f};

/// A screenshot read back: pixels addressed like the screen, origin bottom-left.
struct Picture {
    std::shared_ptr<Texture2D> image;
    Color At(float x, float y) const {
        // Image rows are stored from the top, so y is turned over: y = 5 in a picture 480 high is
        // row 474. Fractions are cut off, which picks the pixel that contains the point.
        const int px = static_cast<int>(x), py = image->height() - 1 - static_cast<int>(y);
        EXPECT_TRUE(px >= 0 && px < image->width() && py >= 0 && py < image->height()) << x << ", " << y << " is off the picture";
        // The check above does not stop the test, so the clamp keeps the read inside the pixel
        // array even for a point off the picture. Four bytes make one pixel.
        const std::size_t at = (static_cast<std::size_t>(std::clamp(py, 0, image->height() - 1)) * image->width() +
                                static_cast<std::size_t>(std::clamp(px, 0, image->width() - 1))) * 4;
        const auto& p = image->pixels();
        return {p[at] / 255.0f, p[at + 1] / 255.0f, p[at + 2] / 255.0f, 1.0f};
    }
};

// The sum runs over red, green and blue, from 0 for equal colours to 3 for black against white.
// Alpha is left out.
float Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
    // The tolerance is for the summed difference: 0.03 is about 7 of 255 steps shared among the
    // three channels, not 7 for each.
    if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not near (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

/// One offscreen window for the suite; each test gets a fresh engine, a camera at (0, 1.5, −6)
/// looking at the origin over a sky-blue background, a white sun and a grey ambient.
class GraphicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL chooses its video driver when video starts, so the variable must be set before the
        // window opens. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.offscreen = true;
        settings.vsync = false;
        settings.dpi = 160.0f;
        // A failure is only stored here. SetUp then fails each test with the stored text, and its
        // fatal assertion keeps the test body from running without a window.
        opened_ = Graphics::Open(settings, openError_);
    }
    static void TearDownTestSuite() { Graphics::Close(); }

    void SetUp() override {
        ASSERT_TRUE(opened_) << "no OpenGL 3.3 through SDL's offscreen driver (Mesa's EGL and llvmpipe, installed by "
                                "scripts/setup): "
                             << openError_;
        ASSERT_EQ(Screen::width(), kWidth);
        ASSERT_EQ(Screen::height(), kHeight);
        // The settings are shared by the whole process. Starting from the defaults keeps fog or a
        // sky material set by one test out of the next.
        RenderSettings::Current() = RenderSettings{};
        RenderSettings::Current().ambientMode = AmbientMode::Flat;
        // Tests of shaded white surfaces expect exactly this grey, so a change here must be
        // carried over to their expected colours.
        RenderSettings::Current().ambientSkyColor = {0.3f, 0.3f, 0.3f, 1.0f};
        DrawList2D::Frame().Clear();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kSky;
        camera->transform().SetPosition({0.0f, 1.5f, -6.0f});
        // The rotation is worked out from the current position, so the camera must be placed
        // before it is aimed.
        camera->transform().LookAt(Vector3::zero());
        sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    }
    void TearDown() override {
        RenderSettings::Current() = RenderSettings{};
        // The list keeps its quads from frame to frame, along with the textures they refer to.
        // Those belong to the test, so no quad may remain for a later one.
        DrawList2D::Frame().Clear();
    }

    static MeshRenderer* Shape(const char* mesh, Vector3 position, Color color, Vector3 scale = Vector3::one()) {
        SceneObject* object = SceneObject::Create(mesh);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(scale);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        // A new renderer is given one default material, and only its colour is changed. An alpha
        // below 1 in that colour is how the tests ask for a translucent shape.
        renderer->materials.push_back({});
        renderer->materials.back().SetColor("_Color", color);
        return renderer;
    }
    // Uses the camera as it stands at the moment of the call, so it gives the right pixel only
    // while the camera has not moved since the picture was drawn.
    Vector3 PixelOf(Vector3 world) const { return camera->WorldToScreenPoint(world); }

    /// One engine frame, then one drawn frame.
    void Frame() {
        // The engine steps first, so the drawing shows the state the scene has reached after its
        // update.
        sim.RunFrames(1);
        Graphics::RenderFrame();
    }
    Picture Shot() {
        // The process id in the name keeps test runs going on at the same time from overwriting
        // each other's picture.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("convoy-graphics-test-" + std::to_string(::getpid()) + ".png");
        std::string error;
        EXPECT_TRUE(Graphics::SaveScreenshot(file, error)) << error;
        Picture picture{Texture2D::Load(file, error)};
        // With KEEPSHOT set, a copy is kept under the test's name before the file is removed. A
        // test that takes several pictures leaves only the last one.
        if (std::getenv("KEEPSHOT")) std::filesystem::copy_file(file, std::string("/tmp/shot-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(file);
        EXPECT_TRUE(picture.image) << error;
        return picture;
    }

    Simulation sim;
    Camera* camera = nullptr;
    Light* sun = nullptr;

private:
    // Static because the suite opens the window before any fixture object exists, and each test's
    // new object must still see the result.
    static inline bool opened_ = false;
    static inline std::string openError_;
};

TEST_F(GraphicsTest, LitCubeOverTheSkyAtTheDrawableSize) {
    Shape("Cube", Vector3::zero(), Color::red());
    Frame();
    const Picture shot = Shot();
    ASSERT_TRUE(shot.image);
    EXPECT_EQ(shot.image->width(), kWidth);
    EXPECT_EQ(shot.image->height(), kHeight);
    const Vector3 cube = PixelOf(Vector3::zero());
    const Color lit = shot.At(cube.x, cube.y);
    EXPECT_GT(lit.r, 0.5f);
    EXPECT_LT(lit.g, 0.1f);
    EXPECT_LT(lit.b, 0.1f);
    EXPECT_TRUE(Near(shot.At(5, 5), kSky));
    EXPECT_TRUE(Near(shot.At(kWidth - 5, kHeight - 5), kSky));
    // The sky material's colour wins over the background when the camera clears to the sky.
    camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::Current().skyboxMaterial.SetColor("_Color", Color::green());
    Frame();
    EXPECT_TRUE(Near(Shot().At(5, 5), Color::green()));
}

TEST_F(GraphicsTest, SunSideIsBrighterAndAmbientLightsTheShade) {
    // The sun comes from above: the top of a white box is lit, its underside only by the ambient.
    sun->transform().SetEulerAngles({80.0f, 0.0f, 0.0f});
    // At height 0 the camera lies midway between the two slabs, so it sees the upper and the lower
    // one at mirrored angles.
    camera->transform().SetPosition({0.0f, 0.0f, -6.0f});
    camera->transform().LookAt(Vector3::zero());
    Shape("Cube", {0.0f, 1.2f, 0.0f}, Color::white(), {3.0f, 0.2f, 3.0f})->transform().SetEulerAngles({-30.0f, 0.0f, 0.0f});
    Shape("Cube", {0.0f, -1.2f, 0.0f}, Color::white(), {3.0f, 0.2f, 3.0f})->transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    Frame();
    const Picture shot = Shot();
    // The upper slab leans its top towards the camera, the lower one its underside.
    const Vector3 top = PixelOf({0.0f, 1.2f, 0.0f}), underside = PixelOf({0.0f, -1.2f, 0.0f});
    const Color litFace = shot.At(top.x, top.y), shadedFace = shot.At(underside.x, underside.y);
    // The ambient gives both faces 0.3, so the extra brightness of the upper slab can only come
    // from the sun.
    EXPECT_GT(litFace.r, shadedFace.r + 0.3f);
    EXPECT_TRUE(Near(shadedFace, {0.3f, 0.3f, 0.3f}, 0.06f)) << "the underside shows the ambient colour alone";
}

TEST_F(GraphicsTest, ShadowFallsBelowACaster) {
    // With the sun straight overhead, the shadow lies exactly under the cube, from −0.5 to 0.5 in
    // x and z.
    sun->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera->transform().SetPosition({0.0f, 5.0f, -6.0f});
    camera->transform().LookAt(Vector3::zero());
    Shape("Plane", Vector3::zero(), Color::white());
    Shape("Cube", {0.0f, 1.0f, 0.0f}, Color::red());
    Frame();
    const Picture shot = Shot();
    // Both points share z = −0.35. There the first is inside the shadow yet still visible below
    // the cube's front edge, while x = 1.2 is well outside the shadow.
    const Vector3 under = PixelOf({0.0f, 0.0f, -0.35f}), open = PixelOf({1.2f, 0.0f, -0.35f});
    const Color shaded = shot.At(under.x, under.y), lit = shot.At(open.x, open.y);
    EXPECT_TRUE(Near(lit, Color::white(), 0.05f));
    EXPECT_TRUE(Near(shaded, {0.3f, 0.3f, 0.3f}, 0.08f)) << "the plane under the cube gets the ambient only";
    // No acne: the lit plane is lit evenly.
    const Vector3 near = PixelOf({-1.2f, 0.0f, -2.0f}), far = PixelOf({-1.2f, 0.0f, 2.0f});
    EXPECT_TRUE(Near(shot.At(near.x, near.y), shot.At(far.x, far.y), 0.02f));
}

TEST_F(GraphicsTest, FogTintsDistantObjectsTowardsItsColour) {
    struct Case {
        FogMode mode;
        float density;
    };
    // The density is 0 for linear fog because that mode works from the start and end distances.
    // The other two modes use the density instead.
    const Case cases[] = {{FogMode::Linear, 0.0f}, {FogMode::Exponential, 0.03f}, {FogMode::ExponentialSquared, 0.03f}};
    Shape("Cube", {-0.8f, 0.0f, 0.0f}, Color::red());
    Shape("Cube", {6.0f, 2.0f, 40.0f}, Color::red(), Vector3::one() * 5.0f);
    // This picture is taken before fog is switched on and is the measure for how far each mode
    // shifts the far cube's colour.
    Frame();
    const Picture clear = Shot();
    // The points lie on the cubes' front faces: −0.5 for the unit cube, and 40 − 2.5 = 37.5 for
    // the one scaled by 5.
    const Vector3 nearCube = PixelOf({-0.8f, 0.0f, -0.5f}), farCube = PixelOf({6.0f, 2.0f, 37.5f});
    const Color fogColor{0.9f, 0.9f, 0.9f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RenderSettings& settings = RenderSettings::Current();
        settings.fog = true;
        settings.fogColor = fogColor;
        settings.fogMode = c.mode;
        settings.fogStartDistance = 2.0f;
        settings.fogEndDistance = 70.0f;
        settings.fogDensity = c.density;
        Frame();
        const Picture fogged = Shot();
        const float farBefore = Distance(clear.At(farCube.x, farCube.y), fogColor);
        const float farAfter = Distance(fogged.At(farCube.x, farCube.y), fogColor);
        const float nearAfter = Distance(fogged.At(nearCube.x, nearCube.y), fogColor);
        // The far face is about 42 units deep. Linear fog from 2 to 70 covers (42 − 2) / 68, about
        // 0.59 of its colour, which leaves about 0.41 of the old difference, under the limit of
        // 0.7.
        EXPECT_LT(farAfter, farBefore * 0.7f);
        EXPECT_GT(nearAfter, farAfter + 0.3f) << "the near cube is less fogged than the far one";
        EXPECT_TRUE(Near(fogged.At(5, 5), kSky)) << "the sky itself is not fogged";
    }
}

TEST_F(GraphicsTest, CullingMaskHidesALayer) {
    MeshRenderer* cube = Shape("Cube", Vector3::zero(), Color::red());
    cube->sceneObject().SetLayer(8);
    // The mask has one bit per layer, and clearing bit 8 leaves the other layers visible. The
    // second half of the test does the reverse and keeps bit 8 alone.
    camera->cullingMask = ~(1 << 8);
    Frame();
    const Vector3 at = PixelOf(Vector3::zero());
    EXPECT_TRUE(Near(Shot().At(at.x, at.y), kSky));
    camera->cullingMask = 1 << 8;
    Frame();
    EXPECT_GT(Shot().At(at.x, at.y).r, 0.5f);
}

TEST_F(GraphicsTest, TranslucentObjectBlendsOverWhatIsBehind) {
    Shape("Cube", Vector3::zero(), Color::red());
    Shape("Cube", {0.0f, 0.3f, -2.0f}, {0.0f, 0.0f, 1.0f, 0.5f}, {0.6f, 0.6f, 0.6f});
    Frame();
    // The glass is 0.6 deep, so its front face is at −2 − 0.3 = −2.3. The line of sight through
    // this point goes on to hit the red cube behind it.
    const Vector3 at = PixelOf({0.0f, 0.3f, -2.3f});
    const Color blended = Shot().At(at.x, at.y);
    // Both colours must be found in the same pixel. If the glass hid the cube, red would be
    // missing, and if it were not drawn, blue would be.
    EXPECT_GT(blended.r, 0.2f) << "the red cube shows through";
    EXPECT_GT(blended.b, 0.2f) << "the blue glass is drawn";
}

TEST_F(GraphicsTest, RenderTextureCameraShowsThroughADrawListCommand) {
    // A second camera far away sees a green cube in the top half of its 64 × 64 target.
    auto target = std::unique_ptr<RenderTexture>(new RenderTexture(64, 64, 24));
    Camera* side = SceneObject::Create("Side")->AddComponent<Camera>();
    side->transform().SetPosition({100.0f, 0.0f, -3.0f});
    side->clearFlags = CameraClearFlags::SolidColor;
    side->backgroundColor = Color::black();
    side->targetTexture = target.get();
    // Layer 9 separates the two views: the side camera sees nothing else and the main camera
    // leaves it out. The green in the main picture can then only have come through the quad.
    side->cullingMask = 1 << 9;
    camera->cullingMask = ~(1 << 9);
    Shape("Cube", {100.0f, 0.9f, 0.0f}, Color::green(), {3.0f, 1.0f, 1.0f})->sceneObject().SetLayer(9);
    const Vector2 corners[4] = {{20, 20}, {120, 20}, {120, 120}, {20, 120}};
    // The corners run from the bottom left anticlockwise, and v is 1 at the bottom and 0 at the
    // top. An image drawn the other way up would fail the check of the cube's place.
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    DrawList2D::Frame().AddQuad(corners, uvs, Color::white(), nullptr, target.get());
    Frame();
    const Picture shot = Shot();
    // The quad covers 20 to 120, so y = 100 is 0.8 of the way up, in the half with the cube. The
    // next check, at y = 35, is 0.15 of the way up, below it.
    EXPECT_GT(shot.At(70, 100).g, 0.5f) << "the cube, upright";
    EXPECT_TRUE(Near(shot.At(70, 35), Color::black())) << "the target's clear colour below it";
    EXPECT_TRUE(Near(shot.At(10, 10), kSky)) << "outside the quad";
    EXPECT_TRUE(target->IsCreated());
    // A released target is dropped and drawn again on next use.
    target->Release();
    Frame();
    EXPECT_GT(Shot().At(70, 100).g, 0.5f);
    // The quad and the camera let go of the target before it is destroyed. The release call then
    // hands over ownership, so the smart pointer does not delete it a second time.
    DrawList2D::Frame().Clear();
    side->targetTexture = nullptr;
    Object::DestroyImmediate(target.release());
    Frame();  // a destroyed target is forgotten without trouble
}

TEST_F(GraphicsTest, DrawListQuadsLandOnTheirPixelsWithColourAndAlpha) {
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Vector2 plain[4] = {{150, 300}, {250, 300}, {250, 400}, {150, 400}};
    DrawList2D::Frame().AddQuad(plain, uvs, {1.0f, 0.0f, 0.0f, 0.5f});
    // A texture whose top row is yellow and bottom row blue, shown upright.
    Texture2D image(2, 2);
    const std::uint8_t rows[16] = {255, 255, 0, 255, 255, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The copy writes into storage that must already hold 2 · 2 · 4 = 16 bytes; it does not make
    // the array grow.
    std::copy(std::begin(rows), std::end(rows), image.pixels().begin());
    // The pixels were written straight into the array, so this call is what tells the renderer
    // that its copy is out of date.
    image.MarkChanged();
    const Vector2 textured[4] = {{20, 200}, {120, 200}, {120, 300}, {20, 300}};
    DrawList2D::Frame().AddQuad(textured, uvs, Color::white(), &image);
    Frame();
    Picture shot = Shot();
    // Half red over the sky: 0.5 + 0.5 · 0.2 = 0.6 red, 0.5 · 0.4 = 0.2 green and 0.5 · 0.8 = 0.4
    // blue.
    const Color expected{0.5f + 0.5f * kSky.r, 0.5f * kSky.g, 0.5f * kSky.b, 1.0f};
    // The samples lie about one or two pixels to either side of the edges, so a quad shifted by a
    // few pixels, or stretched, is found out.
    EXPECT_TRUE(Near(shot.At(151, 301), expected));
    EXPECT_TRUE(Near(shot.At(249, 399), expected));
    EXPECT_TRUE(Near(shot.At(148, 301), kSky)) << "left of the quad";
    EXPECT_TRUE(Near(shot.At(151, 402), kSky)) << "above the quad";
    // Taken 3 pixels from the top and bottom edges, away from the middle, where filtering may mix
    // the two rows.
    EXPECT_TRUE(Near(shot.At(70, 297), Color::yellow(), 0.1f));
    EXPECT_TRUE(Near(shot.At(70, 203), Color::blue(), 0.1f));
    // A changed image is uploaded again.
    std::fill(image.pixels().begin(), image.pixels().end(), 255);
    image.MarkChanged();
    // The quads are not added again: the list still holds them, so only the texture's contents
    // differ from the first picture.
    Frame();
    shot = Shot();
    EXPECT_TRUE(Near(shot.At(70, 203), Color::white()));
}

TEST_F(GraphicsTest, EffectsDrawTrailsAndParticles) {
    SceneObject* mover = SceneObject::Create("Mover");
    mover->transform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->startColor = trail->endColor = Color::yellow();
    trail->startWidth = trail->endWidth = 0.6f;
    // Lays 21 points, 0.2 apart, from x = −2 to x = 2, so the trail does not depend on the object
    // moving.
    for (int i = 0; i <= 20; ++i) trail->AddPosition({-2.0f + 0.2f * static_cast<float>(i), 0.0f, 0.0f});
    SceneObject* emitter = SceneObject::Create("Sparks");
    emitter->transform().SetPosition({0.0f, 1.5f, 0.0f});
    auto* sparks = emitter->AddComponent<ParticleSystem>();
    // With no speed, no rate and no radius, the single particle emitted below stays exactly at the
    // emitter, where its pixel can be worked out.
    sparks->startSpeed = 0.0f;
    sparks->startSize = 1.0f;
    sparks->startColor = Color::magenta();
    sparks->rateOverTime = 0.0f;
    sparks->shapeRadius = 0.0f;
    sparks->Emit(1);
    // A trail in a UI tree runs in canvas pixels: the UI pass draws it, the 3D pass must not.
    SceneObject* hand = SceneObject::CreateUI("HandTrail");
    auto* uiTrail = hand->AddComponent<TrailRenderer>();
    uiTrail->startWidth = uiTrail->endWidth = 22.0f;
    uiTrail->AddPosition({0.0f, -5.0f, 0.0f});
    uiTrail->AddPosition({0.0f, 500.0f, 0.0f});
    // Draws without an engine step, so the trail and the particle have not aged and no update has
    // changed the points laid by hand.
    Graphics::RenderFrame();
    const Picture shot = Shot();
    const Vector3 onTrail = PixelOf({0.3f, 0.0f, 0.0f}), onSpark = PixelOf({0.0f, 1.5f, 0.0f});
    EXPECT_TRUE(Near(shot.At(onTrail.x, onTrail.y), Color::yellow(), 0.1f));
    EXPECT_TRUE(Near(shot.At(onSpark.x, onSpark.y), Color::magenta(), 0.1f));
    // The particle is 1 unit across, so 0.49 from its centre is just inside the rim. Full magenta
    // would give a red of 1 there, while the sky behind has 0.2.
    const Vector3 sparkRim = PixelOf({0.0f, 1.5f + 0.49f, 0.0f});
    EXPECT_LT(shot.At(sparkRim.x, sparkRim.y).r, 0.5f) << "the sprite fades out at its rim";
    // Taken as world units, the UI trail would be 22 wide around x = 0 and would cover this pixel
    // at the bottom centre.
    EXPECT_TRUE(Near(shot.At(kWidth / 2.0f, 10), kSky)) << "the UI trail stays out of the 3D picture";
}

TEST_F(GraphicsTest, CubesSharingAMeshDrawInstancedAndStatsCountThem) {
    // Ten columns and five rows, 0.5 apart with cubes 0.3 wide, so no cube overlaps its neighbour.
    for (int i = 0; i < 50; ++i)
        Shape("Cube", {0.5f * static_cast<float>(i % 10) - 2.25f, 0.5f * static_cast<float>(i / 10) - 1.0f, 4.0f},
              Color::white(), Vector3::one() * 0.3f);
    Frame();
    const Graphics::FrameStats withSun = Graphics::LastFrameStats();
    EXPECT_EQ(withSun.drawCalls, 2) << "one shadow-map draw and one colour draw";
    // A cube has 12 triangles, so one pass draws 50 · 12 = 600, and the shadow and colour passes
    // together 1200.
    EXPECT_EQ(withSun.triangles, 2 * 50 * 12);
    // Without the sun there is no shadow map to fill, which takes away one draw and half of the
    // triangles.
    sun->SetEnabled(false);
    Frame();
    EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 1);
    EXPECT_EQ(Graphics::LastFrameStats().triangles, 50 * 12);
}

TEST_F(GraphicsTest, WarmFramesDoNotAllocate) {
    if (!testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    std::vector<MeshRenderer*> shapes;
    for (int i = 0; i < 100; ++i)
        shapes.push_back(Shape(i % 2 ? "Sphere" : "Cube", {static_cast<float>(i % 10) - 4.5f, 0.0f, static_cast<float>(i / 10)},
                               {1.0f, 1.0f, 1.0f, i % 7 ? 1.0f : 0.5f}));
    SceneObject* mover = SceneObject::Create("Mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    // The short distance lets the trail take on new points as the object moves, while older ones
    // run out after a second, so both adding and removing are exercised.
    trail->minVertexDistance = 0.01f;
    trail->time = 1.0f;
    auto* sparks = mover->AddComponent<ParticleSystem>();
    sparks->rateOverTime = 60.0f;
    sparks->startLifetime = 1.0f;  // the population is steady before the measured frames
    const Vector2 corners[4] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            mover->transform().SetPosition({std::sin(static_cast<float>(i) * 0.1f) * 3.0f, 0.5f, 0.0f});
            // Shapes move forwards for half the frames and back for the other half, ending where
            // they began. The 90 warm-up frames reach 45 · 0.05 = 2.25 and the 60 measured ones
            // only 1.5, so they stay within ground already covered.
            for (MeshRenderer* shape : shapes) shape->transform().Translate({0.0f, 0.0f, i < count / 2 ? 0.05f : -0.05f});
            // The list would otherwise gain 20 quads a frame, and its growing storage would be
            // counted as allocations.
            DrawList2D::Frame().Clear();
            for (int q = 0; q < 20; ++q) DrawList2D::Frame().AddQuad(corners, uvs, Color::white());
            Frame();
        }
    };
    // The warm-up lets buffers reach the size this scene needs. Only growth after that counts
    // against the renderer.
    frames(90);
    const std::size_t before = testing::AllocationCount();
    frames(60);
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
    // Makes sure the measured frames really drew the scene, since a renderer that did nothing
    // would not allocate either.
    EXPECT_GT(Graphics::LastFrameStats().drawCalls, 3);
}

// SDL's events as the window receives them: the mouse is finger 0, touch fingers take ids from 1,
// positions are drawable pixels from the bottom-left corner, and closing asks the loop to quit.
TEST_F(GraphicsTest, WindowEventsBecomeTouchesFromTheBottomLeft) {
    // The test binary does not link SDL itself: it reaches the copy the back-end loaded.
    const auto SDL_PushEvent = reinterpret_cast<int (*)(SDL_Event*)>(dlsym(RTLD_DEFAULT, "SDL_PushEvent"));
    // The local pointer has the same name as SDL's function and hides its declaration, so the
    // calls below go through the address that was looked up.
    ASSERT_NE(SDL_PushEvent, nullptr);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 30;
    event.button.y = 100;  // from the top
    SDL_PushEvent(&event);
    // The event is a union whose members share memory, so it is cleared before being reused, or
    // the mouse values would be read as finger values.
    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, measured from the top left. A y of
    // 0.25 from the top is 0.75 from the bottom, which is 360 of 480 pixels.
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    SDL_PushEvent(&event);
    // Events are collected first and the engine frame follows, because the touches are read after
    // that frame has taken them in.
    Graphics::PumpEvents();
    sim.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30.0f, kHeight - 100.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(kWidth * 0.5f, kHeight * 0.75f));
    // A touch's mouse copy is not a second finger.
    event = {};
    event.type = SDL_MOUSEBUTTONUP;
    // SDL marks mouse events that it makes out of touches with this id. Read as the real mouse,
    // this release would lift finger 0.
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    Graphics::PumpEvents();
    sim.RunFrames(1);
    // Neither finger has had a real release, so both are still down in the second frame although
    // no new press arrived.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "the mouse is still down";
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
