/*
 * Forwards the sound controls to the playback table and the clip cache and keeps no state of its
 * own. Its part is the order of the steps: voices stop before the clips or samples they use are
 * freed, and samples are freed before the device closes.
 */
#include "engine/audio/Audio.h"

#include <utility>

#include "engine/audio/internal/ClipCache.h"
#include "engine/audio/internal/Playback.h"
#include "engine/core/Log.h"

namespace engine {

using audio_internal::Playback;

AudioBackend Audio::Open(AudioBackend kind, std::string& error) {
    error.clear();
    Playback::StopAll();
    if (kind == AudioBackend::Silent) {
        Close();
        return AudioBackend::Silent;
    }
    if (!Playback::OpenDevice(error))
        Log::Warning(Log::Format("Audio: no sound device ({0}); sounds are silent", error));
    // Asks the table instead of returning `kind`, so that a failed open answers `Silent`.
    return backend();
}

void Audio::Close() {
    Playback::StopAll();
    audio_internal::clips::ReleaseDeviceSamples();
    Playback::CloseDevice();
}

AudioBackend Audio::backend() { return Playback::deviceOpen() ? AudioBackend::Device : AudioBackend::Silent; }

void Audio::Update(float unscaledSeconds) { Playback::Update(unscaledSeconds); }

void Audio::SetClipFolder(std::filesystem::path folder) {
    Playback::StopAll();
    audio_internal::clips::Clear();
    audio_internal::clips::SetFolder(std::move(folder));
}

std::filesystem::path Audio::clipFolder() { return audio_internal::clips::Folder(); }

int Audio::playingCount() { return Playback::LiveCount(); }

}  // namespace engine
