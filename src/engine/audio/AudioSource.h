#pragma once
#include <string>

#include "engine/audio/internal/VoiceHandle.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

/// Plays one clip at a time, in 2D (no position or distance effect). Volume changes are heard from
/// the next frame; a disabled or destroyed source falls silent. Time runs unscaled.
class AudioSource : public Behaviour {
public:
    /// Name of the clip to play ("explosion"); a change takes effect at the next `Play`.
    std::string clip;
    /// 0..1, scaled by the listener's master volume.
    float volume = 1.0f;
    bool loop = false;
    /// Starts playing each time the source becomes active and enabled.
    bool playOnAwake = false;

    /// Plays `clip` from its start, replacing what this source played. A missing clip, or a source
    /// that is not active and enabled, plays nothing.
    void Play();
    void Stop();
    /// Holds the sound where it is; `UnPause` goes on from there.
    void Pause();
    void UnPause();
    /// True while the clip sounds: false once a non-looping clip has run its length, after `Stop`,
    /// and while paused.
    bool isPlaying() const;
    /// Seconds into the clip (0 when nothing plays).
    float time() const;
    /// The clip of the sound playing or paused now, else nullptr.
    const AudioClip* playingClip() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    audio_internal::VoiceHandle voice_;
};

}  // namespace engine
