#pragma once
#include <filesystem>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The sound output behind `AudioSource`: which back-end plays, where clips are read from, and the
/// per-frame step. Sounds run on unscaled (real) time, so music goes on while the game is paused.
/// Until `Open` is called the silent back-end is in force, so sources work in any test or tool.
class Audio {
public:
    /// Sounds that can play at once; a source started beyond that is refused with a warning.
    static constexpr int ChannelCount = 32;

    /// Switches to `kind`, stopping every sound first. When the device cannot open, falls back to
    /// the silent back-end with one warning and sets `error` to the reason (empty otherwise).
    /// Returns the back-end now in force.
    static AudioBackend Open(AudioBackend kind, std::string& error);
    /// Stops every sound and releases the device; the silent back-end is in force again.
    static void Close();
    static AudioBackend backend();

    /// Advances every playing sound by `unscaledSeconds`, ends the ones that finished and applies
    /// volume changes; the loop calls it once per frame. A sound started during a frame begins to
    /// count from the next one.
    static void Update(float unscaledSeconds);

    /// Reads clips from `folder` from now on (the app's `<assets>/audio`); stops every sound and
    /// forgets the clips read so far. Without it, clips come from `audio/` of the open content folder.
    static void SetClipFolder(std::filesystem::path folder);
    /// The folder clips come from; empty when none is set and no content is open.
    static std::filesystem::path clipFolder();

    /// Sounds playing or paused now.
    static int playingCount();
};

}  // namespace engine
