/*
 * Passes a library entry's play request on to the audio manager, checks the entry's data for
 * mistakes, and registers its fields and play calls with the engine's type registry.
 */
#include "tarvo-tools/audio/LibraryElement.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/audio/EasyAudio.h"

namespace TarvoTools::EasyAudios {

Source* LibraryElement::Play(std::optional<float> fade) {
    EasyAudio* audio = EasyAudio::Instance();
    return audio ? audio->Play(this, fade) : nullptr;
}

std::vector<std::string> LibraryElement::Problems() const {
    std::vector<std::string> problems;
    std::string error;
    // The clip checks form one chain, so an entry reports at most one clip problem; the volume is
    // judged separately and can add a second.
    if (audioClip.empty())
        problems.push_back("audioClip is empty");
    else if (!engine::AudioClip::IsValidName(audioClip))
        problems.push_back("audioClip \"" + audioClip + "\" is not a clip name (a path inside the clip folder, without extension)");
    // The files can only be looked for once the clip folder is known.
    else if (!engine::Audio::clipFolder().empty() && engine::AudioClip::Locate(audioClip, error).empty())
        problems.push_back("audioClip: " + error);
    // Written as a negated range so that NaN, which fails both comparisons, is reported too; 0 and
    // 1 themselves pass.
    if (!(volume >= 0.0f && volume <= 1.0f)) problems.push_back("volume " + std::to_string(volume) + " is outside 0..1");
    return problems;
}

}  // namespace TarvoTools::EasyAudios

ENGINE_REGISTER_TYPE(TarvoTools::EasyAudios::LibraryElement) {
    using TarvoTools::EasyAudios::LibraryElement;
    type.Base<TarvoTools::Core::DesignPatterns::Datastores::Element>();
    type.Field("audioClip", &LibraryElement::audioClip);
    type.Field("volume", &LibraryElement::volume);
    type.Field("loop", &LibraryElement::loop);
    type.Field("channel", &LibraryElement::channel);
    type.Field("selfInterruption", &LibraryElement::selfInterruption);
    // The optional fade becomes two registered forms, one without an argument and one taking
    // seconds. Both drop the returned source.
    type.Method("Play", [](LibraryElement& element) { element.Play(); });
    type.Method("Play", [](LibraryElement& element, float fade) { element.Play(fade); });
}
