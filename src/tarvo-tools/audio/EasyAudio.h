#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "brisk/patterns/Singleton.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Ref.h"
#include "tarvo-tools/audio/Library.h"
#include "tarvo-tools/audio/Source.h"

namespace TarvoTools::EasyAudios {

/// The audio manager: plays the entries of its library through a pool of reusable `Source`s under
/// it, keeps one sound per channel, and scales everything by a master volume. The pool is made when
/// the manager starts, as large as its library can sound at once (`SourcesFor`); play past that
/// makes one more source, with a warning, and keeps it. Sources are never destroyed; idle ones are
/// reused first-in first-out.
class EasyAudio : public BriskKit::DesignPatterns::Singleton<EasyAudio> {
public:
    bool audioEnabled = true;
    engine::Ref<engine::AudioListener> audioListener;
    Library* library = nullptr;
    /// Sources playing or fading in, in the order they started.
    std::vector<engine::Ref<Source>> usedSources;
    /// Idle sources, oldest first.
    std::vector<engine::Ref<Source>> availableSources;
    /// Master volume, 0..1.
    float volume = 1.0f;

    float Volume() const { return volume; }

    /// Plays `element`, optionally fading in over `fade` seconds. A sound on the same channel is
    /// stopped with the same fade, unless it is this very entry and the entry does not interrupt
    /// itself: then the playing source is returned untouched. nullptr for no entry.
    Source* Play(LibraryElement* element, std::optional<float> fade = std::nullopt);
    /// Plays the entry at `index` wrapped into the library (7 of 5 entries is entry 2, -1 the last);
    /// nullptr for an empty library or slot.
    Source* Play(int index, std::optional<float> fade = std::nullopt);
    /// Plays the first entry named exactly `libraryElementName`; nullptr when there is none.
    Source* Play(std::string_view libraryElementName, std::optional<float> fade = std::nullopt);

    /// Sets the master volume and applies it to every sound playing now.
    void SetVolume(float value);
    /// The player's sound switch: full master volume when on, silence when off.
    void EnableAudio(bool value);

    /// An advertisement took the screen: silence.
    void OnAdvertisementShown();
    /// The advertisement is gone: sound again if the player has it on.
    void OnAdvertisementHidden();

    /// Moves `source` from the used list to the end of the idle list.
    void SourceEndToPlay(Source* source);

    /// How many overlapping plays of one entry without a channel the pool makes room for: the
    /// game's short hits and explosions come in bursts of a few.
    static constexpr std::size_t sourcesPerFreeEntry = 3;
    /// Sources `library` can keep sounding at once: one per channel (a channel holds one sound), and
    /// `sourcesPerFreeEntry` for each entry without a channel.
    static std::size_t SourcesFor(const Library& library);
    /// Sources made so far: the start-up pool and any made since because it was all in use.
    std::size_t PooledSources() const { return pooledSources; }

protected:
    /// Loads every clip of the library (its file is read for its length), so that a sound's first
    /// play (the session's first win, say) reads no file in its frame.
    void OnInstantiate() override;

private:
    std::size_t pooledSources = 0;

    /// The first live idle source (taken off the idle list), else a new one.
    Source* TakeIdleSource();
};

}  // namespace TarvoTools::EasyAudios
