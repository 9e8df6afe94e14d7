/*
 * Checks sound playback by stepping a simulation frame by frame and comparing play state and clip
 * time with known clip lengths. The fixture writes generated WAV files into a temporary folder and
 * points Audio at it; tests then create sources, call Play and run frames. Playback goes through
 * static state in Audio, AudioListener and Time, so a test that changes it has to put it back for
 * the next one. The last tests open the device back-end themselves, once with a driver name that
 * fails and once with SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "WavBytes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"

namespace engine {
namespace {

/// A headless run at 8 frames a second (exact in binary) with a clip folder of generated files:
/// "half" (0.5 s) and "one" (1 s).
class AudioSourceTest : public ::testing::Test {
protected:
    static constexpr double Frame = 0.125;

    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("convoy-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "sfx");
        // 4000 frames at 8000 Hz give 0.5 s, which is four simulation frames of 0.125 s.
        Write("half.wav", audio_test::WavBytes(1, 16, 8000, 4000));
        // Stereo and 8-bit, yet 8000 frames at 8000 Hz are still 1 s. The subfolder makes the clip
        // name "sfx/one".
        Write("sfx/one.wav", audio_test::WavBytes(2, 8, 8000, 8000));
        Audio::SetClipFolder(folder_);
    }
    void TearDown() override {
        // The clip folder, volume and pause flag are static and outlive the fixture, so they are
        // reset here, before the files go.
        Audio::SetClipFolder({});
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary: it closes at the end of the statement, so the bytes are on
        // disk before a clip is loaded.
        std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
    }
    AudioSource* MakeSource(const std::string& clip, bool loop = false) {
        auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = loop;
        return source;
    }
    /// Frames run while `source` keeps playing (up to `limit`).
    int FramesPlaying(const AudioSource& source, int limit = 100) {
        // The frame in which the sound is found ended is not counted. For "half" the start frame
        // adds no time, the next three reach 0.375 s, and the fifth reaches 0.5 s and breaks the
        // loop, so the result is 4. A result equal to `limit` means that the sound never ended.
        int frames = 0;
        while (frames < limit) {
            sim.RunFrames(1);
            if (!source.isPlaying()) break;
            ++frames;
        }
        return frames;
    }

    std::filesystem::path folder_;
    Simulation sim{Frame};
};

TEST_F(AudioSourceTest, SilentBackEndPlaysAClipForItsLengthOnUnscaledTime) {
    ASSERT_EQ(Audio::backend(), AudioBackend::Silent);
    struct Case {
        const char* clip;
        float timeScale;
        int frames;  // after the frame it started in: its length in frames
    };
    // Scales 0 and 3 must give the same four frames as scale 1, which shows that sounds run on
    // unscaled time.
    for (const Case c : {Case{"half", 1.0f, 4}, Case{"sfx/one", 1.0f, 8}, Case{"half", 0.0f, 4}, Case{"half", 3.0f, 4}}) {
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource(c.clip);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesPlaying(*source), c.frames) << c.clip << " at time scale " << c.timeScale;
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);
        EXPECT_EQ(Audio::playingCount(), 0);
    }
    // TearDown does not touch the time scale, so the test restores it itself.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWrapsItsTimeUntilStopped) {
    AudioSource* source = MakeSource("half", true);
    source->Play();
    sim.RunFrames(11);  // the start frame, then 10 × 0.125 s = 1.25 s
    EXPECT_TRUE(source->isPlaying());
    // 1.25 s into a 0.5 s clip is two full rounds and 0.25 s of the third.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    sim.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOnFromThere) {
    AudioSource* source = MakeSource("sfx/one");
    source->Play();
    // The start frame adds nothing and the other two add 0.125 s each, so the pause comes at 0.25
    // s.
    sim.RunFrames(3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    sim.RunFrames(20);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    // Resuming has no free start frame: the time goes 0.375, 0.5, 0.625, 0.75, 0.875 and then 1.0,
    // where it ends.
    EXPECT_EQ(FramesPlaying(*source), 5);  // 0.75 s left: six frames, the last one ends it

    AudioSource* other = MakeSource("sfx/one");
    other->Play();
    sim.RunFrames(2);
    // The listener's pause holds every source at once, without a call to Pause on the source
    // itself.
    AudioListener::SetPause(true);
    sim.RunFrames(20);
    EXPECT_FLOAT_EQ(other->time(), 0.125f);
    AudioListener::SetPause(false);
    sim.RunFrames(1);
    EXPECT_FLOAT_EQ(other->time(), 0.25f);
}

TEST_F(AudioSourceTest, DestroyedOrDisabledSourcesFallSilentAndPlayOnAwakePlaysOnEnable) {
    AudioSource* destroyed = MakeSource("sfx/one", true);
    AudioSource* disabled = MakeSource("sfx/one", true);
    destroyed->Play();
    disabled->Play();
    EXPECT_EQ(Audio::playingCount(), 2);
    Object::Destroy(&destroyed->sceneObject());
    // Deactivating silences the source at once, while the count that also covers the destroyed one
    // is read after a frame has run.
    disabled->sceneObject().SetActive(false);
    EXPECT_FALSE(disabled->isPlaying());
    sim.RunFrames(1);
    EXPECT_EQ(Audio::playingCount(), 0);

    LogCapture log;
    disabled->Play();
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "is disabled"), 1u);

    // The flag is set while the object is inactive, so it is the activation below that starts the
    // sound, with no call to Play.
    disabled->playOnAwake = true;
    disabled->sceneObject().SetActive(true);
    EXPECT_TRUE(disabled->isPlaying());
}

TEST_F(AudioSourceTest, AMissingClipIsOneErrorNamingTheFileAndPlaysNothing) {
    LogCapture log;
    AudioSource* source = MakeSource("nothing");
    source->Play();
    // The second Play must not log again: the count below stays at one for both calls.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, (folder_ / "nothing").string() + ".wav or .ogg"), 1u);

    // A name that climbs out of the clip folder is refused as a name, with a message different
    // from that of a missing file.
    source->clip = "../outside";
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error, "\"../outside\": not a clip name"), 1u);
}

TEST_F(AudioSourceTest, APlayBeyondTheChannelCountIsRefusedWithAWarning) {
    // Takes every channel. No frame runs before the extra Play, so none of them can have ended by
    // then.
    for (int i = 0; i < Audio::ChannelCount; ++i) MakeSource("half")->Play();
    LogCapture log;
    AudioSource* extra = MakeSource("half");
    extra->Play();
    EXPECT_FALSE(extra->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"half\" was not played"), 1u);
    // One start frame plus 4 × 0.125 s is exactly the 0.5 s of "half".
    sim.RunFrames(5);  // the others end and free their channels
    extra->Play();
    EXPECT_TRUE(extra->isPlaying());
}

TEST_F(AudioSourceTest, ClipLengthIsReadWithoutADevice) {
    const AudioClip* clip = AudioClip::Load("sfx/one");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_EQ(clip->info().channels, 2);
    // The same pointer must come back, not just an equal clip.
    EXPECT_EQ(clip, AudioClip::Load("sfx/one"));  // cached
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(AudioSourceTest, ADeviceThatWontOpenFallsBackToSilentWithOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::string error;
    // Open returns the back-end really in use. A failed device is not fatal: the reason goes into
    // `error` and playback carries on silently.
    EXPECT_EQ(Audio::Open(AudioBackend::Device, error), AudioBackend::Silent);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "sounds are silent"), 1u);
    AudioSource* source = MakeSource("half");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

/// The device back-end on SDL's dummy driver, which consumes samples at the real rate: sounds end
/// when the mixer has played them out.
TEST_F(AudioSourceTest, DeviceBackEndEndsASoundWhenTheMixerHasPlayedItOut) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    // SDL reads the variable while the device opens, so it is set only around this call.
    const AudioBackend opened = Audio::Open(AudioBackend::Device, error);
    ::unsetenv("SDL_AUDIODRIVER");
    // A machine whose SDL lacks the dummy driver skips the test instead of failing it.
    if (opened != AudioBackend::Device) GTEST_SKIP() << "no dummy audio driver: " << error;
    EXPECT_TRUE(error.empty());

    AudioSource* source = MakeSource("half");
    source->volume = 0.5f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const auto start = std::chrono::steady_clock::now();
    // The five-second limit keeps a sound that never ends from hanging the test run.
    while (source->isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The frame time matches the sleep, so simulation time and the mixer's real time advance
        // at about the same pace.
        sim.loop().RunFrame(0.02);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(source->isPlaying());
    // The bound is below the clip's 0.5 s to leave room for timing differences, yet high enough to
    // catch a sound that ends at once.
    EXPECT_GT(took, 0.3);  // not cut short by the clock
    EXPECT_LE(source->time(), 0.5f);

    Audio::Close();
    EXPECT_EQ(Audio::backend(), AudioBackend::Silent);
    source->Play();  // silent again, and the clip still known
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace engine
