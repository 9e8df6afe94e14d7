#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace MenuUtilsTesting {

/// A headless run with a full-screen canvas (1 canvas unit = 1 pixel) and helpers that build UI
/// rectangles under it.
class MenuUiFixture : public ::testing::Test {
protected:
    explicit MenuUiFixture(double frameDelta = 1.0 / 60.0, int screenWidth = 1080, int screenHeight = 1920)
        : sim(frameDelta) {
        engine::Screen::SetSize(screenWidth, screenHeight, 420.0f);
        canvasObject = engine::SceneObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->RefreshLayout();
    }

    engine::RectTransform& canvasRect() const { return static_cast<engine::RectTransform&>(canvasObject->transform()); }

    /// A rectangle under `parent` with both anchors at the parent's centre and this size.
    static engine::RectTransform& MakeBox(engine::Transform& parent, const std::string& name, engine::Vector2 size) {
        return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    }
    /// A rectangle under `parent` stretched over all of it.
    static engine::RectTransform& MakeStretched(engine::Transform& parent, const std::string& name) {
        return MakeRect(parent, name, {0, 0}, {1, 1}, {0, 0});
    }
    static engine::RectTransform& MakeRect(engine::Transform& parent, const std::string& name, engine::Vector2 anchorMin,
                                           engine::Vector2 anchorMax, engine::Vector2 sizeDelta) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        auto& rect = static_cast<engine::RectTransform&>(object->transform());
        rect.SetParent(&parent, false);
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition({0, 0});
        return rect;
    }

    engine::Simulation sim;
    engine::SceneObject* canvasObject = nullptr;
};

}  // namespace MenuUtilsTesting
