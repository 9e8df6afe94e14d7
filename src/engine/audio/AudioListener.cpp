/*
 * Keeps the master volume and the pause flag for the whole program, whichever listener exists.
 * Playback reads the volume when it works out loudness, while a change of pause is pushed to the
 * device channels at once.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/internal/Playback.h"
#include "engine/content/TypeRegistry.h"

namespace engine {
namespace {

float masterVolume = 1.0f;
bool paused = false;

}  // namespace

float AudioListener::volume() { return masterVolume; }
void AudioListener::SetVolume(float value) { masterVolume = std::clamp(value, 0.0f, 1.0f); }
bool AudioListener::pause() { return paused; }

void AudioListener::SetPause(bool value) {
    if (paused == value) return;
    paused = value;
    audio_internal::Playback::SetListenerPause(value);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AudioListener) { type.Base<engine::Behaviour>(); }
