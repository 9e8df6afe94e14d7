/*
 * Plays one library entry at a time on an engine audio source and reports back to the audio
 * manager when the sound is over. Play sets up the clip, the volume and the end watch; after that
 * either Update notices the end, or Stop leads to HandBack, at once or when its fade completes.
 * Both routes end in the manager's SourceEndToPlay. Fades change only fadeFactor, which
 * UpdateVolume multiplies into the player's volume.
 */
#include "tarvo-tools/audio/Source.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/audio/EasyAudio.h"
#include "tarvo-tools/audio/LibraryElement.h"

namespace TarvoTools::EasyAudios {
namespace {

float MasterVolume() {
    const EasyAudio* audio = EasyAudio::Instance();
    return audio ? audio->Volume() : 1.0f;
}

// No value, zero, a negative number and NaN all count as no fade.
bool Given(std::optional<float> seconds) { return seconds && *seconds > 0.0f; }

}  // namespace

Source* Source::Create() {
    engine::SceneObject* object = engine::SceneObject::Create("Source");
    if (EasyAudio* audio = EasyAudio::Instance()) object->transform().SetParent(&audio->transform(), false);
    engine::AudioSource* player = object->AddComponent<engine::AudioSource>();
    player->playOnAwake = false;
    Source* source = object->AddComponent<Source>();
    source->audioSource = player;
    source->WatchEnd(false);
    return source;
}

void Source::Play(EasyAudios::LibraryElement* element, std::optional<float> fadeIn) {
    engine::AudioSource* player = audioSource.Get();
    if (!element || !player) return;
    // The source may still be fading out from an earlier Stop, whose completion calls HandBack;
    // that fade is dropped before the new entry starts.
    WatchEnd(false);
    KillFade();
    libraryElement = element;
    player->clip = element->AudioClip();
    player->loop = element->Loop();
    fadeFactor = 1.0f;
    UpdateVolume(MasterVolume());
    player->Play();
    if (Given(fadeIn)) {
        fadeFactor = 0.0f;
        UpdateVolume(MasterVolume());
        fadeTween = Fade(1.0f, *fadeIn);
    }
    // A looping sound has no end to wait for, so it goes back to the manager only through Stop.
    WatchEnd(!element->Loop());
}

void Source::Stop(std::optional<float> fadeOut) {
    // With the watch off, a clip that runs out during the fade is not handed back by Update as
    // well; the fade's completion does it.
    WatchEnd(false);
    KillFade();
    if (!Given(fadeOut)) {
        HandBack();
        return;
    }
    fadeTween = Fade(0.0f, *fadeOut).OnComplete([this] { HandBack(); });
}

void Source::UpdateVolume(float value) {
    // An entry volume of 0.8 with a master volume of 0.5 gives 0.4, and 0.2 when a fade is
    // halfway. Before the first Play there is no entry and the call does nothing.
    if (engine::AudioSource* player = audioSource.Get(); player && libraryElement)
        player->volume = libraryElement->Volume() * fadeFactor * value;
}

void Source::Update() {
    if (!watchingEnd) return;
    // A missing player counts as ended, so the source is still handed back.
    if (const engine::AudioSource* player = audioSource.Get(); player && player->isPlaying()) return;
    WatchEnd(false);
    KillFade();
    if (EasyAudio* audio = EasyAudio::Instance()) audio->SourceEndToPlay(this);
}

void Source::WatchEnd(bool watch) {
    watchingEnd = watch;
    SetEnabled(watch);
}

void Source::KillFade() {
    fadeTween.Kill();
    fadeTween = {};
}

void Source::HandBack() {
    if (engine::AudioSource* player = audioSource.Get()) player->Stop();
    fadeFactor = 1.0f;
    if (EasyAudio* audio = EasyAudio::Instance()) audio->SourceEndToPlay(this);
}

engine::Tween Source::Fade(float target, float seconds) {
    // The start value is read through the getter, so a Stop during a fade-in at 0.4 goes down from
    // 0.4 rather than jumping to 1 first.
    return engine::Tweens::To([this] { return fadeFactor; },
                              [this](float factor) {
                                  fadeFactor = factor;
                                  UpdateVolume(MasterVolume());
                              },
                              target, seconds, this)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
}

}  // namespace TarvoTools::EasyAudios

ENGINE_REGISTER_TYPE(TarvoTools::EasyAudios::Source) { type.Base<engine::Behaviour>(); }
