/*
 * Keeps a fixed table of voices whose slot numbers are also the mixer channels. `Start` claims a
 * free slot and returns a handle; the other calls find the voice through that handle, and `Update`
 * moves the clocks and frees slots that have finished. The table runs with or without a device:
 * without one, the clock alone decides when a sound ends. A voice borrows its clip, so voices must
 * be stopped before clips are freed.
 */
#include "engine/audio/internal/Playback.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine::audio_internal {
namespace {

struct Voice {
    // Raised whenever the voice ends, which makes older handles to this slot invalid.
    std::uint32_t generation = 1;
    bool live = false;
    Ref<AudioSource> source;
    const AudioClip* clip = nullptr;
    double time = 0.0;
    bool loop = false;
    bool paused = false;
    /// Started this frame: the frame's seconds passed before it began.
    bool fresh = false;
    /// Volume last given to the device channel.
    float applied = -1.0f;
};

std::array<Voice, Audio::ChannelCount> voices;
bool deviceIsOpen = false;

// Checks slot, liveness and generation. After the voice of handle {3, 7} ends, slot 3 has
// generation 8, so that handle finds nothing even when the slot plays again.
Voice* Find(VoiceHandle handle) {
    if (handle.index < 0 || handle.index >= Audio::ChannelCount) return nullptr;
    Voice& voice = voices[static_cast<std::size_t>(handle.index)];
    return voice.live && voice.generation == handle.generation ? &voice : nullptr;
}

void End(int index) {
    Voice& voice = voices[static_cast<std::size_t>(index)];
    // Halts the channel before the voice lets go of its clip.
    if (deviceIsOpen) mixer::Halt(index);
    voice.live = false;
    voice.source.Reset();
    voice.clip = nullptr;
    ++voice.generation;
}

float Loudness(const AudioSource& source) {
    const float own = source.volume < 0.0f ? 0.0f : (source.volume > 1.0f ? 1.0f : source.volume);
    return own * AudioListener::volume();
}

}  // namespace

VoiceHandle Playback::Start(AudioSource& source, const AudioClip& clip, bool loop) {
    for (int index = 0; index < Audio::ChannelCount; ++index) {
        Voice& voice = voices[static_cast<std::size_t>(index)];
        // The lowest free slot is taken. It is marked live only after the device accepted the
        // sound, so a failed start leaves it free.
        if (voice.live) continue;
        if (deviceIsOpen) {
            mixer::Samples* samples = clip.DeviceSamples();
            // No message here, since the clip logs its own decoding error.
            if (!samples) return {};
            // Set before playing, because the channel still has the volume of its previous sound.
            mixer::SetVolume(index, Loudness(source));
            std::string error;
            if (!mixer::Play(index, samples, loop, error)) {
                Log::Error(Log::Format("Audio: can't play {0}: {1}", clip.path().string(), error));
                return {};
            }
            // A sound started during a listener pause is held at once and resumes when that pause
            // ends.
            if (AudioListener::pause()) mixer::Pause(index);
        }
        voice.live = true;
        voice.source = &source;
        voice.clip = &clip;
        voice.time = 0.0;
        voice.loop = loop;
        voice.paused = false;
        voice.fresh = true;
        voice.applied = Loudness(source);
        return {index, voice.generation};
    }
    Log::Warning(Log::Format("Audio: all {0} channels are playing; \"{1}\" was not played", Audio::ChannelCount,
                             clip.name()));
    return {};
}

void Playback::Stop(VoiceHandle handle) {
    if (Find(handle)) End(handle.index);
}

void Playback::SetPaused(VoiceHandle handle, bool paused) {
    Voice* voice = Find(handle);
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    // During a listener pause the channel is already held, so only the flag changes.
    // `SetListenerPause` looks at the flag when the pause ends.
    if (deviceIsOpen && !AudioListener::pause()) paused ? mixer::Pause(handle.index) : mixer::Resume(handle.index);
}

bool Playback::IsLive(VoiceHandle handle) { return Find(handle) != nullptr; }
bool Playback::IsPaused(VoiceHandle handle) {
    const Voice* voice = Find(handle);
    return voice && voice->paused;
}
double Playback::Time(VoiceHandle handle) {
    const Voice* voice = Find(handle);
    return voice ? voice->time : 0.0;
}
const AudioClip* Playback::Clip(VoiceHandle handle) {
    const Voice* voice = Find(handle);
    return voice ? voice->clip : nullptr;
}

void Playback::Update(float unscaledSeconds) {
    const bool held = AudioListener::pause();
    for (int index = 0; index < Audio::ChannelCount; ++index) {
        Voice& voice = voices[static_cast<std::size_t>(index)];
        if (!voice.live) continue;
        const AudioSource* source = voice.source.Get();
        if (!source) {  // a source stops its voice when it goes; this only keeps the pointer safe
            End(index);
            continue;
        }
        // Cleared even while paused, so the mark lasts for one update only.
        const bool fresh = std::exchange(voice.fresh, false);
        // A held voice also skips the volume step; a change made meanwhile is applied at the first
        // update after the pause.
        if (held || voice.paused) continue;
        const double length = voice.clip->length();
        if (!fresh) voice.time += unscaledSeconds;
        if (voice.loop) {
            // Keeps the overshoot so the loop stays in time: with a length of 2.0, a time of 2.05
            // becomes 0.05. The check on `length` avoids `fmod` by zero, which gives NaN.
            if (length > 0.0 && voice.time >= length) voice.time = std::fmod(voice.time, length);
        } else if (deviceIsOpen) {
            // The device's own end is the one heard; the clock only stops at the clip's length.
            if (!fresh && !mixer::Sounding(index)) {
                End(index);
                continue;
            }
            if (voice.time > length) voice.time = length;
        } else if (voice.time >= length) {
            // With a length of 0.5 and steps of 0.2 the clock reads 0, 0.2, 0.4 and 0.6, so the
            // voice ends at the fourth update.
            End(index);
            continue;
        }
        const float loudness = Loudness(*source);
        // Calls the mixer only when the source's volume or the master volume has changed the
        // result.
        if (loudness != voice.applied) {
            voice.applied = loudness;
            if (deviceIsOpen) mixer::SetVolume(index, loudness);
        }
    }
}

void Playback::StopAll() {
    for (int index = 0; index < Audio::ChannelCount; ++index)
        if (voices[static_cast<std::size_t>(index)].live) End(index);
}

int Playback::LiveCount() {
    int count = 0;
    for (const Voice& voice : voices) count += voice.live ? 1 : 0;
    return count;
}

void Playback::SetListenerPause(bool paused) {
    if (!deviceIsOpen) return;
    for (int index = 0; index < Audio::ChannelCount; ++index) {
        const Voice& voice = voices[static_cast<std::size_t>(index)];
        // Voices paused by their own source stay paused when the listener resumes.
        if (!voice.live || voice.paused) continue;
        paused ? mixer::Pause(index) : mixer::Resume(index);
    }
}

bool Playback::OpenDevice(std::string& error) {
    if (deviceIsOpen) return true;
    deviceIsOpen = mixer::Open(Audio::ChannelCount, error);
    return deviceIsOpen;
}

void Playback::CloseDevice() {
    if (!deviceIsOpen) return;
    // Runs while `deviceIsOpen` is still true, so that `End` halts the channels before the mixer
    // closes.
    StopAll();
    mixer::Close();
    deviceIsOpen = false;
}

bool Playback::deviceOpen() { return deviceIsOpen; }

}  // namespace engine::audio_internal
