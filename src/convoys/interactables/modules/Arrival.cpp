/*
 * Turns the convoy's contact with the arrival into the end of the level: effects switch over, the
 * camera begins its blend, and the running level receives the parking paths and then the outro.
 */
#include "convoys/interactables/modules/Arrival.h"

#include "convoys/RunningLevel.h"
#include "engine/content/TypeRegistry.h"

namespace Convoys::Interactables::Modules {

void Arrival::OnInteract(Convoy* convoy) {
    InteractableModule::OnInteract(convoy);
    for (const engine::Ref<engine::ParticleSystem>& effect : particleSystems)
        if (engine::ParticleSystem* live = effect.Get()) live->Play();
    if (engine::ParticleSystem* marker = targetParticleSystem.Get()) marker->Stop();
    if (TarvoTools::CameraManager::ManagedVirtualCamera* camera = outroCamera.Get()) camera->Transition(kOutroCameraTransitionDuration);
    if (RunningLevel* level = RunningLevel::Current()) {
        // The paths go in before the outro starts, because each vehicle asks the level for one on
        // reaching the end of the track.
        level->SetArrivalSplines(splines);
        level->GoToOutro();
    }
}

}  // namespace Convoys::Interactables::Modules

ENGINE_REGISTER_TYPE(Convoys::Interactables::Modules::Arrival) {
    using Convoys::Interactables::Modules::Arrival;
    type.Base<Convoys::Interactables::InteractableModule>();
    type.Field("outroCamera", &Arrival::outroCamera);
    type.Field("particleSystems", &Arrival::particleSystems);
    type.Field("splines", &Arrival::splines);
    type.Field("targetParticleSystem", &Arrival::targetParticleSystem);
}
