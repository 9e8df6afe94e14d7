/*
 * Makes a single random draw in Awake, so the outcome is settled there and nothing here switches
 * the object back on.
 */
#include "gameplay-utils/DisableRandom.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace Utils {

void DisableRandom::Awake() {
    if (engine::Random::value() <= disableProbability) sceneObject().SetActive(false);
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::DisableRandom) {
    type.Base<engine::Component>();
    type.Field("disableProbability", &Utils::DisableRandom::disableProbability);
}
