/*
 * Gives UI tests a running simulation, a fixed screen, an event system, and builders for canvases
 * and boxes, plus a component that logs pointer events. A test usually makes a canvas first, then
 * hangs boxes under it or under each other.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace engine::testing {

/// A headless run with a 1080 x 1920 screen, an event system and helpers to build canvases whose
/// boxes are placed by their lower-left corner in canvas units.
class UiTestScene : public ::testing::Test {
protected:
    // Sets the size anew for each test, as some tests change it through the same static call. A
    // derived SetUp has to call this one first.
    void SetUp() override {
        Screen::SetSize(1080, 1920, 400.0f);
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // Adds no CanvasScaler, so one canvas unit is one screen pixel unless a test adds a scaler
    // itself.
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject* object = SceneObject::CreateUI(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        object->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // With both anchors and the pivot at {0, 0}, the size delta is the plain size and the anchored
    // position is the lower-left corner. Corner {100, 200} with size {50, 50} covers 100 to 150
    // across and 200 to 250 up from the parent's corner. Taking any Component as parent lets boxes
    // nest.
    static Image* MakeBox(Component& parent, const std::string& name, Vector2 corner, Vector2 size) {
        SceneObject* object = SceneObject::CreateUI(name);
        auto& rect = static_cast<RectTransform&>(object->transform());
        rect.SetParent(&parent.transform(), false);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return object->AddComponent<Image>();
    }

    // Built with the fixture, so it exists before SetUp creates the first scene object.
    Simulation simulation;
    EventSystem* events = nullptr;
};

/// Writes every pointer event it gets as "<event>:<object>" into a shared journal.
class PointerRecorder : public Behaviour, public PointerHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    void Note(const char* event) { journal_.push_back(std::string(event) + ":" + name()); }
    // Held by reference, so the vector must outlive the recorder. Several recorders can share one,
    // which keeps the order of events across objects.
    std::vector<std::string>& journal_;
};

}  // namespace engine::testing
