/*
 * Writes one random phase into the referenced animator at start and does nothing afterwards; a
 * missing animator is logged with the object's name and the phase is skipped.
 */
#include "gameplay-utils/RandomizeCycleOffset.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Utils {

void RandomizeCycleOffset::Start() {
    engine::Animator* target = animator.Get();
    if (!target) {
        engine::Log::Error(engine::Log::Format("RandomizeCycleOffset on \"{0}\": no animator", name()));
        return;
    }
    target->SetFloat("CycleOffset", engine::Random::value());
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::RandomizeCycleOffset) {
    type.Base<engine::Behaviour>();
    type.Field("animator", &Utils::RandomizeCycleOffset::animator);
}
