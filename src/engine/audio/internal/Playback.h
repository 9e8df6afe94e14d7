#pragma once
#include <string>

#include "engine/audio/internal/VoiceHandle.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace engine::audio_internal {

/// The table of sounds playing now, one slot per mixing channel, sized once: starting, pausing,
/// stopping and the per-frame clock never allocate. Each voice keeps its own time on the frames'
/// unscaled seconds; with the device open, a voice also ends when the device has played it out.
class Playback {
public:
    /// Starts `clip` for `source`; a stale handle (and a warning) when every channel is taken.
    static VoiceHandle Start(AudioSource& source, const AudioClip& clip, bool loop);
    static void Stop(VoiceHandle voice);
    static void SetPaused(VoiceHandle voice, bool paused);
    static bool IsLive(VoiceHandle voice);
    static bool IsPaused(VoiceHandle voice);
    static double Time(VoiceHandle voice);
    static const AudioClip* Clip(VoiceHandle voice);

    static void Update(float unscaledSeconds);
    static void StopAll();
    static int LiveCount();

    /// Holds or resumes every voice on the device too.
    static void SetListenerPause(bool paused);

    static bool OpenDevice(std::string& error);
    static void CloseDevice();
    static bool deviceOpen();
};

}  // namespace engine::audio_internal
