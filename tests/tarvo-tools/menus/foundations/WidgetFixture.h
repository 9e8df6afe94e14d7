#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace WidgetTests {

/// A 1080 × 1920 headless screen with an event system and a canvas, and a builder for boxes placed
/// by their lower-left corner, in pixels.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920, 420.0f);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }

    /// An inactive UI object under `parent` (the canvas when null), so that components added to it
    /// wake only once their fields are set and it is activated.
    engine::SceneObject* MakeBox(const std::string& name, engine::Vector2 corner, engine::Vector2 size,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        object->SetActive(false);
        auto& rect = static_cast<engine::RectTransform&>(object->transform());
        rect.SetParent(&(parent ? parent : canvas)->transform(), false);
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return object;
    }

    /// Local rotation about the screen axis, in (−180, 180] degrees.
    static float ZAngle(const engine::Transform& transform) {
        return engine::Mathf::DeltaAngle(0.0f, transform.localEulerAngles().z);
    }

    engine::Simulation simulation;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace WidgetTests
