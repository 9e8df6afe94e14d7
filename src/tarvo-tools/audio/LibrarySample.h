#pragma once
#include <optional>

namespace TarvoTools::EasyAudios {

class Source;

/// Names for the library's entries by index, so code can say which sound it means.
enum class LibrarySample { Sample = 0 };

/// Plays the library entry at `sample`'s index through the audio manager; nullptr when there is no
/// manager or nothing was played.
Source* Play(LibrarySample sample, std::optional<float> fade = std::nullopt);

}  // namespace TarvoTools::EasyAudios
