#pragma once
#include <filesystem>

// The clips read so far, by name, and the folder they come from (kept by AudioClip.cpp).
namespace engine::audio_internal::clips {

void SetFolder(std::filesystem::path folder);
/// The folder set, else `audio/` of the open content folder, else empty.
std::filesystem::path Folder();
/// Forgets every clip; nothing may be playing.
void Clear();
/// Frees every clip's device samples (before the device closes).
void ReleaseDeviceSamples();

}  // namespace engine::audio_internal::clips
