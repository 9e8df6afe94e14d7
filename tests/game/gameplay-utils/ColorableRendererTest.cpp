/*
 * Paints one colour into a list of spots, each naming a renderer, a material index and a colour
 * property, and reads the materials back. The fixture lists three spots over two renderers, and
 * the tests then use them intact or break two of them to see that the rest still get painted.
 */
#include "SceneryFixture.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay-utils/ColorableRenderer.h"

namespace Utils::testing {
namespace {

/// A truck with a two-material body and a one-material cabin, and a recolourer over three spots.
class ColorableRendererTest : public SceneryFixture {
protected:
    void SetUp() override {
        engine::SceneObject* truck = engine::SceneObject::Create("Truck");
        body = truck->AddComponent<engine::MeshRenderer>();
        body->materials.resize(2);
        // This property is left out of the list below, although its material is listed for another
        // one, so it shows whether painting spills over.
        body->materials[0].SetColor("_Color", engine::Color::white());
        cabin = engine::SceneObject::Create("Cabin")->AddComponent<engine::MeshRenderer>();
        cabin->materials.resize(1);
        colorable = truck->AddComponent<ColorableRenderer>();
        colorable->rendererDatas = {{body, 1, "_Color"}, {body, 0, "_EmissionColor"}, {cabin, 0, "_Color"}};
    }

    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* cabin = nullptr;
    ColorableRenderer* colorable = nullptr;
};

TEST_F(ColorableRendererTest, PaintsEverySpotAndNothingElse) {
    colorable->SetColor(engine::Color::red());
    EXPECT_EQ(body->materials[1].GetColor("_Color"), engine::Color::red());
    EXPECT_EQ(body->materials[0].GetColor("_EmissionColor"), engine::Color::red());
    EXPECT_EQ(body->materials[0].GetColor("_Color"), engine::Color::white()) << "not a listed spot";
    EXPECT_EQ(cabin->materials[0].GetColor("_Color"), engine::Color::red());
    for (const RendererData& data : colorable->rendererDatas) EXPECT_EQ(data.GetColor(), engine::Color::red());
    EXPECT_EQ(colorable->rendererDatas[2].Material(), &cabin->materials[0]);
}

TEST_F(ColorableRendererTest, ABrokenSpotIsReportedAndTheOthersAreStillPainted) {
    // The body has two materials, so index 5 is out of range. Destroying the cabin at once leaves
    // the third spot without a renderer before `SetColor` runs, so one call meets both failures
    // around a good spot.
    colorable->rendererDatas[0].MaterialIndex = 5;
    engine::Object::DestroyImmediate(&cabin->sceneObject());
    engine::LogCapture log;
    colorable->SetColor(engine::Color::blue());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "renderer on \"Truck\" has no material 5 (it has 2)"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "RendererData \"_Color\": no renderer"), 1u);
    EXPECT_EQ(body->materials[0].GetColor("_EmissionColor"), engine::Color::blue());
    // Reading a broken spot answers the clear colour instead of failing.
    EXPECT_EQ(colorable->rendererDatas[0].GetColor(), engine::Color::clear());
}

}  // namespace
}  // namespace Utils::testing
