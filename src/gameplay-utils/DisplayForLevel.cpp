/*
 * Decides at creation whether an object stays on: `Awake` asks the overridable `PlayerLevel` and
 * tests the answer against a range registered as a content field.
 */
#include "gameplay-utils/DisplayForLevel.h"

#include "brisk/helpers/RangeField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "saves/PlayerProgress.h"

namespace Utils {

std::optional<int> DisplayForLevel::PlayerLevel() const {
    if (const Saves::PlayerProgress* progress = Saves::PlayerProgress::Running()) return progress->Level();
    return std::nullopt;
}

void DisplayForLevel::Awake() {
    const std::optional<int> level = PlayerLevel();
    // With no level the range is not tested and the object keeps its state; nothing here switches
    // one back on.
    if (level && !levelRange.Contain(static_cast<float>(*level))) sceneObject().SetActive(false);
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::DisplayForLevel) {
    using Utils::DisplayForLevel;
    type.Base<engine::Component>();
    BriskKit::AddRangeField(type, "levelRange", &DisplayForLevel::levelRange);
}
