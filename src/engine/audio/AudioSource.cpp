/*
 * Drives one sound per source through a voice handle, the only link between the component and the
 * playback layer. Playing replaces the handle, the pause calls and queries pass it on, and
 * stopping, disabling or destroying clears it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/Playback.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

using audio_internal::Playback;

void AudioSource::Play() {
    // Comes before the checks, so an empty clip, a disabled source or a failed load still ends the
    // previous sound.
    Playback::Stop(voice_);
    voice_ = {};
    if (clip.empty()) return;
    if (!isActiveAndEnabled()) {
        Log::Warning(Log::Format("AudioSource on \"{0}\" is disabled: \"{1}\" not played", name(), clip));
        return;
    }
    if (const AudioClip* loaded = AudioClip::Load(clip)) voice_ = Playback::Start(*this, *loaded, loop);
}

void AudioSource::Stop() {
    Playback::Stop(voice_);
    voice_ = {};
}

void AudioSource::Pause() { Playback::SetPaused(voice_, true); }
void AudioSource::UnPause() { Playback::SetPaused(voice_, false); }

// A paused voice can still be live, so liveness alone would report a held sound as playing.
bool AudioSource::isPlaying() const { return Playback::IsLive(voice_) && !Playback::IsPaused(voice_); }
float AudioSource::time() const { return static_cast<float>(Playback::Time(voice_)); }
const AudioClip* AudioSource::playingClip() const { return Playback::Clip(voice_); }

void AudioSource::OnEnable() {
    // Re-enabling starts the clip over, because OnDisable has already dropped the voice.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine

// The voice handle is left out, being runtime state.
ENGINE_REGISTER_TYPE(engine::AudioSource) {
    type.Base<engine::Behaviour>();
    type.Field("clip", &engine::AudioSource::clip);
    type.Field("volume", &engine::AudioSource::volume);
    type.Field("loop", &engine::AudioSource::loop);
    type.Field("playOnAwake", &engine::AudioSource::playOnAwake);
    type.Method("Play", &engine::AudioSource::Play);
    type.Method("Stop", &engine::AudioSource::Stop);
    type.Method("Pause", &engine::AudioSource::Pause);
    type.Method("UnPause", &engine::AudioSource::UnPause);
}
