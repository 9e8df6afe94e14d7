/*
 * Finds, reads and caches sound files by name, in two stages. `Load` locates the file and reads
 * only its header for the length; the samples are decoded later, when playback first needs them on
 * an open device. The cache owns the clips and hands out plain pointers, which stay valid until
 * `Clear`. Device samples can be dropped separately, leaving the clip and its length usable
 * without a device.
 */
#include "engine/audio/AudioClip.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "engine/audio/internal/ClipCache.h"
#include "engine/audio/internal/Mixer.h"
#include "engine/content/Content.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The `is_transparent` mark, together with `std::equal_to<>`, lets the cache be searched by
// `string_view` without building a `std::string` for each lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

std::filesystem::path folderSet;
/// Every name asked for; a null entry is a clip that could not be read (its error was logged).
std::unordered_map<std::string, std::unique_ptr<AudioClip>, NameHash, std::equal_to<>> cache;

// A view only: `contents` must outlive the returned span.
std::span<const std::uint8_t> Bytes(const std::string& contents) {
    return {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()};
}

std::unique_ptr<AudioClip> Read(std::string_view name) {
    std::string error;
    std::filesystem::path path = AudioClip::Locate(name, error);
    if (path.empty()) {
        Log::Error(error);
        return nullptr;
    }
    const std::optional<std::string> contents = FileSystem::ReadAll(path);
    if (!contents) {
        Log::Error(Log::Format("audio clip \"{0}\": can't read {1}", name, path.string()));
        return nullptr;
    }
    SoundInfo info;
    if (!ReadSoundInfo(Bytes(*contents), path.string(), info, error)) {
        Log::Error(Log::Format("audio clip \"{0}\": {1}", name, error));
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::string(name), std::move(path), info);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path path, SoundInfo info)
    : name_(std::move(name)), path_(std::move(path)), info_(info) {}

AudioClip::~AudioClip() { ReleaseDeviceSamples(); }

const AudioClip* AudioClip::Load(std::string_view name) {
    if (const auto found = cache.find(name); found != cache.end()) return found->second.get();
    // A null result from `Read` is stored as well, so a missing file is not searched for again
    // until the cache is cleared.
    return cache.emplace(std::string(name), Read(name)).first->second.get();
}

bool AudioClip::IsValidName(std::string_view name) {
    const std::filesystem::path path(name);
    // A root name is checked apart from an absolute path because "C:boom" on Windows is relative
    // and still has one. Backslashes are refused so that a name splits into the same segments on
    // every platform.
    if (name.empty() || path.is_absolute() || path.has_root_name() || name.find('\\') != std::string_view::npos)
        return false;
    // "fx/boom" passes; "../boom" and "fx/./boom" do not.
    for (const auto& segment : path)
        if (segment == ".." || segment == ".") return false;
    return true;
}

std::filesystem::path AudioClip::Locate(std::string_view name, std::string& error) {
    const std::filesystem::path folder = audio_internal::clips::Folder();
    if (!IsValidName(name)) {
        error = Log::Format("audio clip \"{0}\": not a clip name (a path inside {1}, without extension)", name,
                            folder.string());
        return {};
    }
    if (folder.empty()) {
        error = Log::Format("audio clip \"{0}\": no clip folder (none set and no content open)", name);
        return {};
    }
    for (const char* extension : {".wav", ".ogg"}) {
        // The extension is appended, not replaced, so "step.1" looks for "step.1.wav". With both
        // files present the `.wav` is taken, as it is tried first.
        std::filesystem::path path = folder / (std::string(name) + extension);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    }
    error = Log::Format("audio clip \"{0}\": no file {1}.wav or .ogg", name, (folder / std::string(name)).string());
    return {};
}

audio_internal::mixer::Samples* AudioClip::DeviceSamples() const {
    // Remembering the failure keeps a broken file from being read and logged again at every play.
    if (samples_ || decodeFailed_) return samples_;
    std::string error;
    if (const std::optional<std::string> contents = FileSystem::ReadAll(path_))
        samples_ = audio_internal::mixer::Decode(Bytes(*contents), error);
    else
        error = "can't read the file";
    if (!samples_) {
        decodeFailed_ = true;
        Log::Error(Log::Format("audio clip \"{0}\": can't decode {1}: {2}", name_, path_.string(), error));
    }
    return samples_;
}

void AudioClip::ReleaseDeviceSamples() const {
    // Clearing the pointer as it is freed makes a second call harmless, such as the destructor
    // running after an explicit release.
    audio_internal::mixer::Free(std::exchange(samples_, nullptr));
    // Lets the next request try decoding again.
    decodeFailed_ = false;
}

namespace audio_internal::clips {

void SetFolder(std::filesystem::path folder) { folderSet = std::move(folder); }

std::filesystem::path Folder() {
    if (!folderSet.empty()) return folderSet;
    return Content::isInitialised() ? Content::assetsRoot() / "audio" : std::filesystem::path();
}

void Clear() { cache.clear(); }

void ReleaseDeviceSamples() {
    for (const auto& [name, clip] : cache)
        if (clip) clip->ReleaseDeviceSamples();
}

}  // namespace audio_internal::clips
}  // namespace engine
