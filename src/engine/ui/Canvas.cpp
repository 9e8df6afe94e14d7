/*
 * Keeps a screen-space canvas fitted to the screen and lists the canvas among the enabled ones
 * while it is enabled. OnEnable lays it out once, and Update then calls RefreshLayout when the
 * screen size differs from the one last laid out for. A world-space canvas keeps its own rect and
 * has a scale factor of 1.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Screen.h"
#include "engine/render/EnabledList.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

std::span<Canvas* const> Canvas::enabledCanvases() { return EnabledList<Canvas>::All(); }

void Canvas::OnEnable() {
    EnabledList<Canvas>::Add(this);
    RefreshLayout();
}

void Canvas::OnDisable() { EnabledList<Canvas>::Remove(this); }

void Canvas::PrepareWake() { EnabledList<Canvas>::Expect(); }

void Canvas::Update() {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (screen != laidOutFor_) RefreshLayout();
}

void Canvas::RefreshLayout() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) {
        Log::Error(Log::Format("Canvas on \"{0}\" needs a RectTransform (create the object with SceneObject::CreateUI)", name()));
        return;
    }
    if (worldSpace()) {
        scaleFactor_ = 1.0f;
        // No screen has this size, so Update calls here each frame while the canvas is in the
        // world and picks up a change of mode.
        laidOutFor_ = {-1.0f, -1.0f};  // lay out again should it come back to the screen
        return;
    }
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    laidOutFor_ = screen;
    const auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFactor(screen) : 1.0f;
    rect->SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // Size times scale gives back the screen: 1440 x 2560 pixels at factor 2 become 720 x 1280
    // units.
    rect->SetSizeDelta({screen.x / scaleFactor_, screen.y / scaleFactor_});
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Canvas) {
    type.Base<engine::Behaviour>();
    using Mode = engine::Canvas::RenderMode;
    type.Field("sortingOrder", &engine::Canvas::sortingOrder);
    type.Enum("renderMode", &engine::Canvas::renderMode,
              {{"ScreenSpaceOverlay", Mode::ScreenSpaceOverlay}, {"WorldSpace", Mode::WorldSpace}});
}
