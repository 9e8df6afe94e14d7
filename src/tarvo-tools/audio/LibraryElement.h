#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tarvo-tools/core/save/datastores/Element.h"

namespace TarvoTools::EasyAudios {

class Source;

/// One sound of the library: which clip, how loud, whether it loops, and the channel it takes (a
/// sound played on a channel replaces the one already there).
class LibraryElement : public Core::DesignPatterns::Datastores::Element {
public:
    /// Name of the clip in the clip folder ("explosion").
    std::string audioClip;
    /// 0..1.
    float volume = 1.0f;
    bool loop = false;
    /// Empty: the sound takes no channel and never replaces another.
    std::string channel;
    /// Playing this entry again while it plays on its channel restarts it; off, the call is ignored.
    bool selfInterruption = false;

    const std::string& AudioClip() const { return audioClip; }
    float Volume() const { return volume; }
    bool Loop() const { return loop; }
    const std::string& Channel() const { return channel; }
    bool SelfInterruption() const { return selfInterruption; }

    /// Plays this entry through the audio manager; nullptr when there is none.
    Source* Play(std::optional<float> fade = std::nullopt);

    /// No clip, a clip name leaving the clip folder, a clip file missing from a known clip folder, a
    /// volume outside 0..1.
    std::vector<std::string> Problems() const override;
};

}  // namespace TarvoTools::EasyAudios
