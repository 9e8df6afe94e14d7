/*
 * Fits a panel to the screen's safe area, less the banner height, by writing its size and position
 * in the parent's units. Enabling, a resize or a new banner height only marks the area; LateUpdate
 * then does the work, so several causes in one frame cost one update. The banner height and the
 * list of enabled areas are static, shared by all instances.
 */
#include "tarvo-tools/menus/utils/SafeArea.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Resets.h"
#include "engine/input/Screen.h"

namespace TarvoTools::Menus::Utils {
namespace {

/// No banner height carries over into a fresh start.
const engine::Resets::Registrar reset{"tarvo.safe-area", [] { SafeArea::AdsHeightChanged(0.0f); },
                                      {.after = {"engine.scenes"}}};

}  // namespace

void SafeArea::AdsHeightChanged(float _adsHeight) {
    adsHeight = _adsHeight;
    for (SafeArea* area : safeAreas) area->updateRectThisFrame = true;
}

void SafeArea::OnEnable() {
    // The list holds raw pointers; the search keeps an area from being entered twice.
    if (std::find(safeAreas.begin(), safeAreas.end(), this) == safeAreas.end()) safeAreas.push_back(this);
    updateRectThisFrame = true;
}

// Destruction always disables first, so the list never holds a destroyed area.
void SafeArea::OnDisable() { std::erase(safeAreas, this); }

void SafeArea::OnDestroy() { destroyed = true; }

void SafeArea::OnRectTransformDimensionsChange() {
    if (!applyingRect) updateRectThisFrame = true;
}

void SafeArea::LateUpdate() {
    if (!updateRectThisFrame) return;
    // Cleared before the event, so that a listener which changes the banner height marks the area
    // again for a later LateUpdate.
    updateRectThisFrame = false;
    UpdateRect();
    OnSafeAreaChanged.Invoke();
}

void SafeArea::UpdateRect() {
    if (destroyed) return;
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rectTransformParent) rectTransformParent = dynamic_cast<engine::RectTransform*>(transform().parent());
    engine::RectTransform* own = rectTransform.Get();
    const engine::RectTransform* parent = rectTransformParent.Get();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (!own || !parent || screenWidth <= 0 || screenHeight <= 0) return;

    engine::Rect area = engine::Screen::safeArea();
    if (usingAdsHeight) {
        // Height and y change by the same amount, which keeps the top edge in place: y 0 and
        // height 2000 with a banner of 100 become 100 and 1900.
        area.height -= adsHeight;
        area.y += adsHeight;
    }
    const engine::Rect parentArea = parent->rect();
    const float toWidth = parentArea.width / screenWidth;
    const float toHeight = parentArea.height / screenHeight;
    const engine::Vector2 corner{area.x * toWidth, area.y * toHeight};
    const engine::Vector2 size{area.width * toWidth, area.height * toHeight};

    // Lower-left offset at the converted corner and the converted size, whatever the pivot.
    applyingRect = true;
    const engine::Vector2 sizeDelta = size - engine::Vector2{parentArea.width, parentArea.height};
    own->SetSizeDelta(sizeDelta);
    // Across the width, parent 1000, corner 50, size 900 and pivot 0.5 give a delta of -100 and a
    // position of 50 - 50 = 0.
    own->SetAnchoredPosition(corner + sizeDelta * own->pivot());
    applyingRect = false;
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::SafeArea) {
    type.Base<engine::Behaviour>();
    type.Field("usingAdsHeight", &TarvoTools::Menus::Utils::SafeArea::usingAdsHeight);
}
