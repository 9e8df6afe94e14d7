#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// Marks the ears of the scene (one per scene, usually on the camera or the audio manager) and holds
/// the master controls that apply to every sound.
class AudioListener : public Behaviour {
public:
    /// Master volume, 0..1, multiplying every source's volume.
    static float volume();
    static void SetVolume(float value);
    /// While paused, every sound holds where it is and no time passes for it.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
