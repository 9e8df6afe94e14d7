/*
 * Plays a library entry chosen by enum: the enumerator's value is the index, so `Sample` plays
 * entry 0.
 */
#include "tarvo-tools/audio/LibrarySample.h"

#include "tarvo-tools/audio/EasyAudio.h"

namespace TarvoTools::EasyAudios {

Source* Play(LibrarySample sample, std::optional<float> fade) {
    EasyAudio* audio = EasyAudio::Instance();
    return audio ? audio->Play(static_cast<int>(sample), fade) : nullptr;
}

}  // namespace TarvoTools::EasyAudios
