#pragma once
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace TarvoTools::EasyAudios {

class LibraryElement;

/// One reusable voice of the audio manager: a child object "Source" with an engine audio source.
/// It plays one library entry at a time and hands itself back to the manager's idle list when the
/// sound ends or is stopped.
class Source : public engine::Behaviour {
public:
    /// The entry played last (assets live for the run).
    EasyAudios::LibraryElement* libraryElement = nullptr;
    engine::Ref<engine::AudioSource> audioSource;
    /// A non-looping sound is watched once per frame and handed back once it has ended.
    bool watchingEnd = false;

    EasyAudios::LibraryElement* LibraryElement() const { return libraryElement; }
    engine::AudioSource* AudioSource() const { return audioSource.Get(); }

    /// A new object "Source" under the audio manager (at the root without one) carrying a `Source`
    /// and an engine audio source that does not play by itself.
    static Source* Create();

    /// Plays `element` (clip, entry volume × master volume, loop); with `fadeIn` seconds the volume
    /// rises from 0 over that time, the master volume read at each step.
    void Play(EasyAudios::LibraryElement* element, std::optional<float> fadeIn = std::nullopt);
    /// Stops at once, or after lowering the volume to 0 over `fadeOut` seconds; then hands the
    /// source back to the manager.
    void Stop(std::optional<float> fadeOut = std::nullopt);
    /// Volume = entry volume × `value` (× the fade under way, if any).
    void UpdateVolume(float value);

    /// The end watch: a frame check rather than a routine, so a warm `Play` allocates nothing.
    void Update() override;

private:
    /// Starts or stops the end watch. The component is enabled only while it watches, so the
    /// pool's idle and looping sources cost the frame nothing.
    void WatchEnd(bool watch);
    void KillFade();
    void HandBack();
    /// Starts a linear, real-time fade of `fadeFactor` to `target`.
    engine::Tween Fade(float target, float seconds);

    /// 0..1 share of the entry volume a fade lets through; 1 without a fade.
    float fadeFactor = 1.0f;
    engine::Tween fadeTween;
};

}  // namespace TarvoTools::EasyAudios
