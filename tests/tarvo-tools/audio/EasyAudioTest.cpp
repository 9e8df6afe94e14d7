/*
 * Plays library entries through the audio manager and checks which source each one gets, how loud
 * it is after a given number of frames, and when the source becomes idle again. A source moves
 * from availableSources to usedSources when it is played and comes back once it has stopped or run
 * out; entries that share a channel push each other out, entries without one pile up. Time passes
 * only through the simulation, at an eighth of a second a frame in the fixture, so a fade of one
 * second is exactly eight frames. The last test leaves the fixture aside and loads the game's real
 * library from a scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/routines/AllocationCounter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/audio/EasyAudio.h"
#include "tarvo-tools/audio/LibrarySample.h"

namespace TarvoTools::EasyAudios {
namespace {

/// An audio manager over a library built in the test, playing the game's own clips on the silent
/// back-end at 8 frames a second (exact in binary, so fades land on round values).
class EasyAudioTest : public ::testing::Test {
protected:
    // The clips come from the folder named by CONVOY_ASSETS; without it the assertion fails here
    // and the test body is not run.
    void SetUp() override {
        const char* assets = std::getenv("CONVOY_ASSETS");
        ASSERT_NE(assets, nullptr);
        engine::Audio::SetClipFolder(std::filesystem::path(assets) / "audio");
        audio = engine::SceneObject::Create("Audio")->AddComponent<EasyAudio>();
        // The library is assigned after the component was added to an active object, so this
        // manager has no pool made for the entries and creates sources as they are needed. Tests
        // about the start-up work build a second manager on an inactive object instead.
        audio->library = &library;
    }
    // The clip folder is process-wide, so it is emptied again for whatever runs next.
    void TearDown() override { engine::Audio::SetClipFolder({}); }

    // Adds an entry at the end of the library, so the order of the calls gives the indexes. The
    // fixture owns the element and the library holds a bare pointer to it; the pointer stays good
    // while `elements` grows, since only the unique_ptrs move.
    LibraryElement* Entry(const char* name, const char* clip, bool loop = false, const char* channel = "",
                          float volume = 1.0f) {
        auto& element = elements.emplace_back(std::make_unique<LibraryElement>());
        element->_name = name;
        element->audioClip = clip;
        element->loop = loop;
        element->channel = channel;
        element->volume = volume;
        library.elements.push_back(element.get());
        return element.get();
    }
    // Reads the volume set on the engine's source, which is the product of entry volume, fade and
    // master volume, and 0 while muted.
    static float VolumeOf(const Source* source) { return source->AudioSource()->volume; }
    static bool Playing(const Source* source) { return source->AudioSource()->isPlaying(); }
    // Compares by identity, because sources are reused and the entry a source plays does not tell
    // which source it is.
    static bool Holds(const std::vector<engine::Ref<Source>>& list, const Source* source) {
        for (const auto& entry : list)
            if (entry.Get() == source) return true;
        return false;
    }
    int SourceCount() const { return audio->transform().childCount(); }
    /// Frames until `done` holds, checked after each frame (-1 if not within 100).
    int FramesUntil(const std::function<bool()>& done) {
        // A frame is run before the first check, so the smallest answer is 1 even if the condition
        // held from the start.
        for (int frame = 1; frame <= 100; ++frame) {
            sim.RunFrames(1);
            if (done()) return frame;
        }
        return -1;
    }

    // Declared first and so destroyed last: the simulation outlives the library and the elements
    // it points to.
    engine::Simulation sim{0.125};
    std::vector<std::unique_ptr<LibraryElement>> elements;
    Library library;
    EasyAudio* audio = nullptr;
};

TEST_F(EasyAudioTest, ASoundOnAChannelStopsTheOneThereWithTheSameFade) {
    LibraryElement* music = Entry("Music", "music", true, "Music");
    LibraryElement* other = Entry("Other", "music", true, "Music", 0.5f);
    Source* old = audio->Play(music);
    sim.RunFrames(2);
    Source* next = audio->Play(other, 1.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, old);
    // The replaced source leaves the used list as soon as its fade begins, although it can still
    // be heard; it counts as available only once it is silent.
    ASSERT_EQ(audio->usedSources.size(), 1u);
    EXPECT_EQ(audio->usedSources[0].Get(), next);

    // After 0.5 s of the 1 s fade the old sound has gone from 1 to 0.5, and the new one has
    // reached half of its entry volume of 0.5, which is 0.25.
    sim.RunFrames(4);  // half the fade
    EXPECT_TRUE(Playing(old));
    EXPECT_FLOAT_EQ(VolumeOf(old), 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(next), 0.25f);
    sim.RunFrames(4);
    EXPECT_FALSE(Playing(old));
    EXPECT_TRUE(Holds(audio->availableSources, old));
    EXPECT_FLOAT_EQ(VolumeOf(next), 0.5f);

    // Without a fade the old sound stops at once.
    Source* third = audio->Play(music);
    EXPECT_FALSE(Playing(next));
    EXPECT_TRUE(Playing(third));
    EXPECT_EQ(audio->usedSources.size(), 1u);
}

TEST_F(EasyAudioTest, ReplayingTheEntryOnItsChannelRestartsItOnlyWithSelfInterruption) {
    LibraryElement* music = Entry("Music", "music", true, "Music");
    Source* first = audio->Play(music);
    sim.RunFrames(5);
    // Five frames are 0.625 s of playing, so a restart would show as a time of 0.
    const float time = first->AudioSource()->time();
    ASSERT_GT(time, 0.0f);
    EXPECT_EQ(audio->Play(music), first);
    EXPECT_FLOAT_EQ(first->AudioSource()->time(), time);
    EXPECT_EQ(audio->usedSources.size(), 1u);

    // Switched off and on again, the manager's sources fell silent: the same entry plays anew.
    audio->sceneObject().SetActive(false);
    audio->sceneObject().SetActive(true);
    ASSERT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(audio->Play(music)));
    // The replay may have taken another source, so the one now playing is read back from the list.
    first = audio->usedSources.at(0).Get();

    music->selfInterruption = true;
    // With self-interruption the entry gets a second source that begins at 0, while the first
    // fades out over 0.5 s, or four frames.
    Source* again = audio->Play(music, 0.5f);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->AudioSource()->time(), 0.0f);
    EXPECT_TRUE(Playing(first));  // fading out
    sim.RunFrames(4);
    EXPECT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(again));
}

TEST_F(EasyAudioTest, EntriesWithoutAChannelNeverInterruptEachOther) {
    LibraryElement* boom = Entry("Explosion", "explosion");
    Source* a = audio->Play(boom);
    Source* b = audio->Play(boom);
    Source* c = audio->Play(Entry("Hit", "hit"));
    // The same entry played twice gets two sources, so the second explosion does not cut off the
    // first.
    EXPECT_NE(a, b);
    EXPECT_TRUE(Playing(a) && Playing(b) && Playing(c));
    EXPECT_EQ(audio->usedSources.size(), 3u);
}

TEST_F(EasyAudioTest, EnableAudioMutesSoundsPlayingAndLaterOnesAndRestoresFullVolume) {
    Source* music = audio->Play(Entry("Music", "music", true, "Music", 0.5f));
    // Muting sets the volume to 0 and leaves the source in place, so the music can come back later
    // at its own entry volume of 0.5 and not at 1.
    audio->EnableAudio(false);
    EXPECT_FALSE(audio->audioEnabled);
    EXPECT_EQ(VolumeOf(music), 0.0f);
    Source* boom = audio->Play(Entry("Explosion", "explosion"));
    EXPECT_EQ(VolumeOf(boom), 0.0f);
    // An advertisement and the player's switch mute separately, and sound returns only when
    // neither asks for silence. Hiding the advertisement must therefore not undo
    // EnableAudio(false).
    audio->OnAdvertisementShown();
    audio->OnAdvertisementHidden();  // the player's switch still rules
    EXPECT_EQ(VolumeOf(boom), 0.0f);
    audio->EnableAudio(true);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(boom), 1.0f);
    audio->OnAdvertisementShown();
    EXPECT_EQ(VolumeOf(music), 0.0f);
    audio->OnAdvertisementHidden();
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.5f);
}

TEST_F(EasyAudioTest, IndexesWrapNamesMatchExactlyAndGapsPlayNothing) {
    EXPECT_EQ(audio->Play(3), nullptr);  // empty library
    for (const char* name : {"Zero", "One", "Two", "Three", "Four"}) Entry(name, "tap");
    // Indexes wrap over the five entries: 7 becomes 2, and -1 becomes 4, the last one, where a
    // plain C++ remainder would stay negative.
    EXPECT_EQ(audio->Play(7)->LibraryElement()->Name(), "Two");
    EXPECT_EQ(audio->Play(-1)->LibraryElement()->Name(), "Four");
    EXPECT_EQ(Play(LibrarySample::Sample)->LibraryElement()->Name(), "Zero");
    EXPECT_EQ(audio->Play("Three")->LibraryElement()->Name(), "Three");
    EXPECT_EQ(audio->Play("three"), nullptr);
    // A gap stays in the list and keeps its index, so the later entries do not shift: 6 wraps to
    // 1, meets the null and plays nothing.
    library.elements[1] = nullptr;
    EXPECT_EQ(audio->Play(6), nullptr);
    // Four plays succeeded: by 7, by -1, by the sample and by "Three". The failed ones must not
    // take a source.
    EXPECT_EQ(audio->usedSources.size(), 4u);
}

TEST_F(EasyAudioTest, AFinishedSoundIsIdleTheFrameAfterItsEndAndIdleSourcesAreReusedOldestFirst) {
    const double hitFrames = engine::AudioClip::Load("hit")->length() / 0.125;
    Source* hit = audio->Play(Entry("Hit", "hit"));
    Source* tap = audio->Play(Entry("Tap", "tap"));
    // The length is rounded up to whole frames, plus one in which the source is seen to have
    // stopped. A clip of 0.3 s would be 2.4 frames, so 3, and be found silent at frame 4.
    EXPECT_EQ(FramesUntil([&] { return !Playing(hit); }), static_cast<int>(std::ceil(hitFrames)) + 1);
    // In the frame a sound falls silent its source is still listed as used, and the manager takes
    // it back one frame later. The shorter tap has already been through this.
    EXPECT_TRUE(Holds(audio->usedSources, hit));
    EXPECT_TRUE(Holds(audio->availableSources, tap));
    sim.RunFrames(1);
    EXPECT_FALSE(Holds(audio->usedSources, hit));
    ASSERT_EQ(audio->availableSources.size(), 2u);
    EXPECT_EQ(audio->availableSources[0].Get(), tap);

    LibraryElement* boom = Entry("Explosion", "explosion");
    // The idle list is served from the front: tap became idle first and is taken first, then hit.
    // Only the third play, with no idle source left, creates a new one.
    EXPECT_EQ(audio->Play(boom), tap);
    EXPECT_EQ(audio->Play(boom), hit);
    EXPECT_EQ(SourceCount(), 2);
    audio->Play(boom);
    EXPECT_EQ(SourceCount(), 3);
}

TEST_F(EasyAudioTest, FadesRunOverFramesAndReadTheMasterVolumeAtEachStep) {
    Source* music = audio->Play(Entry("Music", "music", true, "Music", 0.5f), 1.0f);
    EXPECT_EQ(VolumeOf(music), 0.0f);
    sim.RunFrames(4);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.25f);
    // The volume is entry × fade × master. Halfway through the fade that is 0.5 × 0.5 × 0.5 =
    // 0.125, and after six of the eight frames 0.5 × 0.75 × 0.5 = 0.1875.
    audio->SetVolume(0.5f);  // mid-fade: no jump to the full entry volume
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.125f);
    sim.RunFrames(2);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.1875f);
    sim.RunFrames(2);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.25f);
    // Past its end the fade must hold its final value, 0.5 × 0.5, and not climb any further.
    sim.RunFrames(4);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.25f);
}

TEST_F(EasyAudioTest, StoppingDuringAFadeInFadesOutFromWhereItIsAndHandsTheSourceBackOnce) {
    Source* music = audio->Play(Entry("Music", "music", true, "Music"), 2.0f);
    sim.RunFrames(8);
    ASSERT_FLOAT_EQ(VolumeOf(music), 0.5f);
    // The fade-in is halfway through its 16 frames here. The fade-out takes over from 0.5, not
    // from the full volume, so two of its four frames later the volume is 0.25.
    music->Stop(0.5f);
    sim.RunFrames(2);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.25f);
    EXPECT_TRUE(Playing(music));
    sim.RunFrames(2);
    EXPECT_FALSE(Playing(music));
    // Stopping a source that has already been handed back must change nothing; listed twice as
    // available, it could be given to two sounds at once.
    music->Stop();
    EXPECT_TRUE(audio->usedSources.empty());
    ASSERT_EQ(audio->availableSources.size(), 1u);
    EXPECT_EQ(audio->availableSources[0].Get(), music);
}

TEST_F(EasyAudioTest, TheLibrarysClipsAreReadWhenTheManagerStartsNotAtTheirFirstPlay) {
    // A clip of its own in a folder of its own: the clip cache lives for the whole run.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "convoy-easyaudio-preload";
    // Clears what an interrupted run may have left, because copy_file fails when the target
    // already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(std::getenv("CONVOY_ASSETS")) / "audio" / "hit.wav",
                               folder / "preloaded-hit.wav");
    engine::Audio::SetClipFolder(folder);
    LibraryElement* hit = Entry("hit", "preloaded-hit");
    engine::SceneObject* object = engine::SceneObject::Create("Started audio");
    // Adding the component to an inactive object delays its start until SetActive(true), so the
    // library is in place when the manager reads the clips.
    object->SetActive(false);
    EasyAudio* started = object->AddComponent<EasyAudio>();
    started->library = &library;
    object->SetActive(true);  // becomes the instance
    std::filesystem::remove_all(folder);  // from here on a read of the clip would fail
    const Source* source = started->Play(hit);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(Playing(source)) << "the clip was not known before its first play";
}

TEST_F(EasyAudioTest, ThePoolMadeAtStartHoldsAllItsLibraryCanSoundAtOnceAndGrowsPastItWithAWarning) {
    using engine::testing::AllocationCount;
    // Two channels (one sound each) and two entries without one.
    LibraryElement* music = Entry("Music", "music", true, "Music");
    LibraryElement* win = Entry("Win", "win", false, "Jingle");
    LibraryElement* lose = Entry("Lose", "lose", false, "Jingle");
    LibraryElement* hit = Entry("Hit", "hit");
    LibraryElement* boom = Entry("Explosion", "explosion");
    // A channel sounds one entry at a time, so Music and Jingle need one source each, while each
    // of the two free entries is allotted sourcesPerFreeEntry. If that were 4, the pool would be 2
    // + 2 × 4 = 10.
    const std::size_t pool = 2 + 2 * EasyAudio::sourcesPerFreeEntry;
    ASSERT_EQ(EasyAudio::SourcesFor(library), pool);
    engine::SceneObject* object = engine::SceneObject::Create("Started audio");
    object->SetActive(false);
    EasyAudio* started = object->AddComponent<EasyAudio>();
    started->library = &library;
    object->SetActive(true);  // becomes the instance and makes its pool
    const auto sources = [&] { return static_cast<std::size_t>(started->transform().childCount()); };
    ASSERT_EQ(sources(), pool);
    ASSERT_EQ(started->availableSources.size(), pool);

    engine::LogCapture log;
    // Fills the pool exactly: one source for Music, one for Jingle after Lose has replaced Win,
    // and the full share for each free entry.
    const auto playAll = [&] {
        started->Play(music);
        started->Play(win);
        started->Play(lose);  // takes the jingle's channel: the win's source is idle again
        for (std::size_t i = 0; i < EasyAudio::sourcesPerFreeEntry; ++i) {
            started->Play(hit);
            started->Play(boom);
        }
    };
    const auto stopAll = [&] {
        // Walks over a copy, because Stop takes the source out of usedSources and would upset a
        // loop over the list itself.
        for (const engine::Ref<Source>& source : std::vector<engine::Ref<Source>>(started->usedSources)) source->Stop();
    };
    const bool counting = engine::testing::AllocationCountingActive();
    // Read after the capture and the lambdas are set up, so that only what playing allocates is
    // counted.
    const std::size_t before = AllocationCount();
    playAll();
    // The count means something only where allocation counting is active; elsewhere the other
    // checks still run.
    if (counting) {
        EXPECT_EQ(AllocationCount() - before, 0u);
    }
    EXPECT_EQ(started->usedSources.size(), pool);
    EXPECT_EQ(sources(), pool);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // Running past the pool still plays the sound: one source is added with one warning, and the
    // pool size grows with it.
    started->Play(hit);  // one more at once than the library accounts for
    EXPECT_EQ(sources(), pool + 1);
    EXPECT_EQ(started->PooledSources(), pool + 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "sources are in use"), 1u);
    stopAll();
    EXPECT_EQ(started->availableSources.size(), pool + 1) << "the source made past the pool is kept";
}

TEST_F(EasyAudioTest, ABrokenEntryIsReportedForTheValidator) {
    struct Case {
        const char* clip;
        float volume;
        const char* problem;  // nullptr: none
    };
    // Each broken case has a single thing wrong, so exactly one problem is expected. Names with
    // path parts are turned down as names, whereas "nope" is a proper name whose file is not
    // there.
    for (const Case c : {Case{"explosion", 1.0f, nullptr}, Case{"", 1.0f, "audioClip is empty"},
                         Case{"../secret", 1.0f, "is not a clip name"}, Case{"/etc/passwd", 1.0f, "is not a clip name"},
                         Case{"nope", 1.0f, "nope.wav or .ogg"}, Case{"tap", 1.5f, "outside 0..1"}}) {
        LibraryElement element;
        element.audioClip = c.clip;
        element.volume = c.volume;
        const std::vector<std::string> problems = element.Problems();
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.clip;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(EasyAudioContent, TheGamesLibraryLoadsWithEveryClipInPlace) {
    const char* assets = std::getenv("CONVOY_ASSETS");
    ASSERT_NE(assets, nullptr);
    engine::Simulation sim;
    engine::Content::Initialise(assets);
    engine::Scene* scene = engine::SceneManager::CreateScene("Main");
    // The listener reference points back to the object that holds it, so loading has to resolve
    // references between components of the same object.
    const auto problems = engine::LoadSceneFromText(*scene, R"([
      {"id": "audio", "name": "Audio", "components": [
        {"type": "engine::AudioListener"},
        {"type": "TarvoTools::EasyAudios::EasyAudio", "library": {"asset": "audio/Library"},
         "audioListener": {"ref": "audio", "component": "engine::AudioListener"}}]}
    ])", "main.scene.json");
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EasyAudio* audio = EasyAudio::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->library, nullptr);
    EXPECT_TRUE(audio->audioListener);
    std::vector<std::string> names;
    for (const LibraryElement* element : audio->library->Elements()) {
        ASSERT_NE(element, nullptr);
        names.push_back(element->Name());
        EXPECT_TRUE(element->Problems().empty()) << element->Name() << ": " << ::testing::PrintToString(element->Problems());
        EXPECT_NE(engine::AudioClip::Load(element->AudioClip()), nullptr) << element->Name();
    }
    // The order is checked as well as the names, because Play also picks entries by index.
    EXPECT_EQ(names, (std::vector<std::string>{"Explosion", "Hit", "Zombi", "Tap", "Win", "Lose", "Music"}));
    const LibraryElement* music = audio->library->GetElementByName("Music");
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->Channel(), "Music");
    Source* playing = audio->Play("Music");
    ASSERT_NE(playing, nullptr);
    // A clip that did not loop would have ended by now, so a source still playing shows that the
    // entry's loop flag reached it.
    sim.RunFrames(60 * 20);  // well past the loop's length
    EXPECT_TRUE(playing->AudioSource()->isPlaying());
    engine::Content::Shutdown();
}

}  // namespace
}  // namespace TarvoTools::EasyAudios
