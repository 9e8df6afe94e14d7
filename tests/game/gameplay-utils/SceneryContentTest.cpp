/*
 * Loads one JSON scene holding a zombie, crate, rock, radar, sun and portrait, then checks that
 * their components carry the fields and references written in the text. `Load` builds the scene
 * and fails on any problem the loader reports; `Find` then fetches components by object path for
 * the assertions. No frame is run in between, so the scattered rock, the registered light and the
 * camera's texture are all effects of loading itself. The fixture's destructor resets the scene
 * manager afterwards.
 */
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay-utils/ColorableRenderer.h"
#include "gameplay-utils/DisableRandom.h"
#include "gameplay-utils/DisplayForLevel.h"
#include "gameplay-utils/LimitateVelocity.h"
#include "tarvo-tools/render-settings/ManagedLight.h"
#include "gameplay-utils/RenderTextureFromCamera.h"
#include "gameplay-utils/StepRotator.h"
#include "gameplay-utils/TransformRandom.h"
#include "gameplay-utils/ZombiMovement.h"
#include "gameplay-utils/ZombiVisibilityRelay.h"

namespace Utils::testing {
namespace {

class SceneryContentTest : public SceneryFixture {
protected:
    // Returns void because gtest's fatal assertions need it. A failed ASSERT leaves only this
    // helper, with the loader's problem list printed as the reason.
    void Load(std::string_view text) {
        engine::Scene* scene = engine::SceneManager::CreateScene("Scenery");
        const std::vector<std::string> problems = engine::LoadSceneFromText(*scene, text, "scenery.scene.json");
        ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }
    template <class T>
    static T* Find(std::string_view path) {
        // A slash in the path steps down to a child, as in "Zombie/Model". The result is null when
        // no object stands at the path.
        engine::SceneObject* object = engine::SceneObject::Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(SceneryContentTest, ZombiesAndSceneryBehavioursLoadWithTheirFields) {
    // References name an object by its `id`, not its `name`. The portrait refers to "cam" before
    // that object appears in the list, so a reference must also resolve when its target comes
    // later. Some references spell out the component and others leave it to the type of the field.
    Load(R"([
        {"id": "zombie", "name": "Zombie", "components": [
            {"type": "engine::SphereCollider"}, {"type": "engine::Rigidbody"},
            {"type": "Utils::ZombiMovement", "rigidbody": {"ref": "zombie", "component": "engine::Rigidbody"},
             "speedMovement": 2.5, "minDirectionToGo": 0.5}],
         "children": [{"id": "model", "name": "Model", "components": [
            {"type": "engine::MeshRenderer", "mesh": "Capsule", "materials": [{"name": "Skin"}, {"name": "Shirt"}]},
            {"type": "Utils::ZombiVisibilityRelay", "zombiMovement": {"ref": "zombie", "component": "Utils::ZombiMovement"}},
            {"type": "Utils::ColorableRenderer", "rendererDatas": [
                {"Renderer": {"ref": "model"}, "MaterialIndex": 1, "VariableName": "_Color"}]}]}]},
        {"id": "crate", "name": "Crate", "components": [
            {"type": "engine::SphereCollider"}, {"type": "engine::Rigidbody"},
            {"type": "Utils::LimitateVelocity", "rigidbody": {"ref": "crate"}, "smoothDuration": 0.5}]},
        {"id": "rock", "name": "Rock", "components": [
            {"type": "Utils::TransformRandom", "randomPosX": [1, 1], "randomRotY": [0, 0]},
            {"type": "Utils::DisableRandom", "disableProbability": 0},
            {"type": "Utils::DisplayForLevel", "levelRange": [0, 3]}]},
        {"id": "radar", "name": "Radar", "components": [
            {"type": "Utils::StepRotator", "rotateSpeed": 2, "rotateStep": 4, "rotationDirection": "Left"}]},
        {"id": "sun", "name": "Sun", "components": [
            {"type": "engine::Light"},
            {"type": "Levels::RenderSettings::ManagedLight", "light": {"ref": "sun"}}]},
        {"id": "portrait", "name": "Portrait", "rectTransform": {"sizeDelta": [400, 300]}, "components": [
            {"type": "engine::RawImage"},
            {"type": "Utils::RenderTextureFromCamera", "camera": {"ref": "cam"}, "rawImage": {"ref": "portrait"},
             "sizeFactor": 0.5}]},
        {"id": "cam", "name": "PortraitCamera", "components": [{"type": "engine::Camera"}]}])");

    const auto* zombie = Find<ZombiMovement>("Zombie");
    ASSERT_NE(zombie, nullptr);
    // Comparing pointers proves the reference reached this zombie's own body and not another
    // object's; the crate has a Rigidbody too.
    EXPECT_EQ(zombie->rigidbody.Get(), zombie->GetComponent<engine::Rigidbody>());
    EXPECT_FLOAT_EQ(zombie->speedMovement, 2.5f);
    EXPECT_FLOAT_EQ(zombie->minDirectionToGo, 0.5f);
    EXPECT_FLOAT_EQ(zombie->smoothDuration, 0.25f) << "a field left out keeps its default";
    EXPECT_EQ(Find<ZombiVisibilityRelay>("Zombie/Model")->zombiMovement.Get(), zombie);

    auto* colorable = Find<ColorableRenderer>("Zombie/Model");
    ASSERT_EQ(colorable->rendererDatas.size(), 1u);
    // `MaterialIndex` 1 counts from zero, so the colour must land on the second material, "Shirt",
    // under the property "_Color".
    colorable->SetColor(engine::Color::red());
    EXPECT_EQ(Find<engine::MeshRenderer>("Zombie/Model")->materials[1].GetColor("_Color"), engine::Color::red());

    EXPECT_FLOAT_EQ(Find<LimitateVelocity>("Crate")->smoothDuration, 0.5f);
    const auto* scatter = Find<TransformRandom>("Rock");
    ASSERT_NE(scatter, nullptr) << "probability 0 and no game keep the rock";
    EXPECT_EQ(scatter->randomPosX.max, 1.0f);
    // The range [1, 1] leaves one possible draw, and with no turn the offset runs straight along
    // x: from the origin to exactly (1, 0, 0).
    EXPECT_EQ(scatter->transform().localPosition(), engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Find<DisplayForLevel>("Rock")->levelRange.max, 3.0f);

    const auto* radar = Find<StepRotator>("Radar");
    // The direction is written as text in the scene and has to arrive as the matching enum value.
    EXPECT_EQ(radar->rotationDirection, StepRotator::RotationDirections::Left);
    EXPECT_EQ(radar->rotateStep, 4);
    EXPECT_FLOAT_EQ(radar->rotateSpeed, 2.0f);

    // The light registers itself as the shared instance while loading. This is asserted first
    // because the next line dereferences it.
    ASSERT_NE(Levels::RenderSettings::ManagedLight::Instance(), nullptr);
    EXPECT_EQ(Levels::RenderSettings::ManagedLight::Instance()->Light(), Find<engine::Light>("Sun"));

    const auto* portrait = Find<RenderTextureFromCamera>("Portrait");
    // The size comes from the rect times `sizeFactor`: 400 × 0.5 = 200 and 300 × 0.5 = 150. The
    // outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(portrait->size, (RenderTextureFromCamera::PixelSize{200, 150}));
    // The texture must also have been handed to the referenced camera, so its width is read from
    // there.
    EXPECT_EQ(Find<engine::Camera>("PortraitCamera")->targetTexture->width(), 200);
}

}  // namespace
}  // namespace Utils::testing
