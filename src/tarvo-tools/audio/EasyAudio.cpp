/*
 * Plays library entries through pooled sources that move between two lists. Play stops whatever
 * holds the entry's channel, takes the longest idle source, lists it as used and starts it;
 * SourceEndToPlay puts it at the end of the idle list. The index and name overloads only find the
 * entry and pass it on. Volume changes go to the sources on the used list.
 */
#include "tarvo-tools/audio/EasyAudio.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace TarvoTools::EasyAudios {
namespace {

/// Drops `source` (and any reference whose source is gone) from `list`.
void Remove(std::vector<engine::Ref<Source>>& list, const Source* source) {
    std::erase_if(list, [source](const engine::Ref<Source>& entry) {
        const Source* live = entry.Get();
        return !live || live == source;
    });
}

}  // namespace

Source* EasyAudio::Play(LibraryElement* element, std::optional<float> fade) {
    if (!element) return nullptr;
    if (!element->Channel().empty()) {
        for (auto entry = usedSources.begin(); entry != usedSources.end(); ++entry) {
            Source* playing = entry->Get();
            // Dead references are only passed over here; the next SourceEndToPlay drops them.
            if (!playing || !playing->LibraryElement() || playing->LibraryElement()->Channel() != element->Channel())
                continue;
            // A source silenced from outside (its object switched off) no longer plays the entry.
            const bool sounding = playing->AudioSource() && playing->AudioSource()->isPlaying();
            if (playing->LibraryElement() == element && !element->SelfInterruption() && sounding) return playing;
            // Erased before Stop, because a source handed back from inside Stop changes this list
            // too; the break then leaves without using the iterator again.
            usedSources.erase(entry);
            playing->Stop(fade);
            break;
        }
    }
    Source* source = TakeIdleSource();
    // Listed before it starts: should the source end inside Play, SourceEndToPlay still finds it
    // here, and it does not end up in both lists.
    usedSources.emplace_back(source);
    source->Play(element, fade);
    return source;
}

Source* EasyAudio::Play(int index, std::optional<float> fade) {
    if (!library || library->Elements().empty()) return nullptr;
    const int count = static_cast<int>(library->Elements().size());
    // A negative index leaves a negative remainder: with 5 entries, -7 gives -2, and adding 5
    // gives 3. The count is an int because an unsigned one would turn the index into a huge
    // number.
    const int wrapped = ((index % count) + count) % count;
    return Play(library->Elements()[static_cast<std::size_t>(wrapped)], fade);
}

Source* EasyAudio::Play(std::string_view libraryElementName, std::optional<float> fade) {
    if (!library) return nullptr;
    LibraryElement* element = library->GetElementByName(libraryElementName);
    return element ? Play(element, fade) : nullptr;
}

std::size_t EasyAudio::SourcesFor(const Library& library) {
    std::set<std::string_view> channels;
    std::size_t free = 0;
    for (const LibraryElement* element : library.Elements()) {
        if (!element) continue;
        if (element->Channel().empty())
            ++free;
        else
            channels.insert(element->Channel());
    }
    // Three entries on the channels music, music and voice plus two without a channel need 2 + 2 *
    // 3 = 8 sources.
    return channels.size() + free * sourcesPerFreeEntry;
}

void EasyAudio::OnInstantiate() {
    if (!library) return;
    for (const LibraryElement* element : library->Elements())
        if (element && !element->AudioClip().empty()) engine::AudioClip::Load(element->AudioClip());
    pooledSources = SourcesFor(*library);
    // Either list may hold the whole pool at some moment, so both get room for it and need not
    // reallocate until play outgrows it.
    usedSources.reserve(pooledSources);
    availableSources.reserve(pooledSources);
    while (availableSources.size() < pooledSources) availableSources.emplace_back(Source::Create());
}

void EasyAudio::SetVolume(float value) {
    volume = value;
    for (const engine::Ref<Source>& entry : usedSources)
        if (Source* source = entry.Get()) source->UpdateVolume(value);
}

void EasyAudio::EnableAudio(bool value) {
    audioEnabled = value;
    SetVolume(value ? 1.0f : 0.0f);
}

void EasyAudio::OnAdvertisementShown() { SetVolume(0.0f); }

// Goes by audioEnabled, which an advertisement's silence leaves unchanged. With sound on, the
// level becomes 1, whatever it was before.
void EasyAudio::OnAdvertisementHidden() { SetVolume(audioEnabled ? 1.0f : 0.0f); }

void EasyAudio::SourceEndToPlay(Source* source) {
    Remove(usedSources, source);
    // A source handed back twice (stopped again while idle) must not sit in the idle list twice,
    // or two sounds would later share it.
    Remove(availableSources, source);
    availableSources.emplace_back(source);
}

Source* EasyAudio::TakeIdleSource() {
    while (!availableSources.empty()) {
        Source* source = availableSources.front().Get();
        availableSources.erase(availableSources.begin());
        if (source) return source;
    }
    // Counted before the warning, hence the - 1: with 8 sources the text says 8 and the count
    // becomes 9. The new source joins the idle list only once it is handed back.
    ++pooledSources;
    engine::Log::Warning("EasyAudio: all " + std::to_string(pooledSources - 1) +
                         " sources are in use; one more is made, and kept");
    return Source::Create();
}

}  // namespace TarvoTools::EasyAudios

ENGINE_REGISTER_TYPE(TarvoTools::EasyAudios::EasyAudio) {
    using TarvoTools::EasyAudios::EasyAudio;
    type.Base<engine::Behaviour>();
    type.Field("audioEnabled", &EasyAudio::audioEnabled);
    type.Field("audioListener", &EasyAudio::audioListener);
    type.Field("library", &EasyAudio::library);
    type.Field("volume", &EasyAudio::volume);
    type.Instance<&EasyAudio::Instance>();
    // The lambdas select the overload, turn the string into a view and supply the default fade,
    // which a member pointer does not carry.
    type.Method("Play", [](EasyAudio& audio, const std::string& name) { audio.Play(std::string_view(name)); });
    type.Method("Play", [](EasyAudio& audio, const std::string& name, float fade) { audio.Play(std::string_view(name), fade); });
    type.Method("Play", [](EasyAudio& audio, int index) { audio.Play(index); });
    type.Method("Play", [](EasyAudio& audio, TarvoTools::EasyAudios::LibraryElement* element) { audio.Play(element); });
    type.Method("SetVolume", &EasyAudio::SetVolume);
    type.Method("EnableAudio", &EasyAudio::EnableAudio);
    type.Method("OnAdvertisementShown", &EasyAudio::OnAdvertisementShown);
    type.Method("OnAdvertisementHidden", &EasyAudio::OnAdvertisementHidden);
}
