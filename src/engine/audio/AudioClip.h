#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/SoundInfo.h"

namespace engine {

namespace audio_internal {
class Playback;
namespace mixer { struct Samples; }
namespace clips { void ReleaseDeviceSamples(); }
}  // namespace audio_internal

/// A sound file of the clip folder, known by its path there without the extension: "explosion" is
/// `<clip folder>/explosion.wav` (or `.ogg`). Loaded once and cached; its length is read from the
/// file's header, so it is the same with or without a sound device.
class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path path, SoundInfo info);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    const SoundInfo& info() const { return info_; }
    /// Seconds of sound.
    double length() const { return info_.length; }

    /// The clip called `name`, read on first use. nullptr when there is no such file or it can't be
    /// read: the error, naming the file, is logged once, and later calls answer nullptr quietly.
    static const AudioClip* Load(std::string_view name);
    /// The file the clip called `name` is read from, or an empty path and `error` saying why there is
    /// none (a name leaving the clip folder, no clip folder known, no such file).
    static std::filesystem::path Locate(std::string_view name, std::string& error);
    /// Whether `name` can name a clip: a relative path of plain segments, so that nothing reaches
    /// outside the clip folder.
    static bool IsValidName(std::string_view name);

private:
    friend class audio_internal::Playback;
    friend void audio_internal::clips::ReleaseDeviceSamples();
    /// Device samples, decoded on first play with a device open; nullptr once decoding failed.
    audio_internal::mixer::Samples* DeviceSamples() const;
    /// Frees the device samples (before the device closes).
    void ReleaseDeviceSamples() const;

    std::string name_;
    std::filesystem::path path_;
    SoundInfo info_;
    mutable audio_internal::mixer::Samples* samples_ = nullptr;
    mutable bool decodeFailed_ = false;
};

}  // namespace engine
