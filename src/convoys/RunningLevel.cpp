/*
 * Keeps track of the one level being played and answers convoy and track lookups through it, with
 * nullptr when none runs.
 */
#include "convoys/RunningLevel.h"

#include "engine/core/Object.h"

namespace Convoys {

Convoy* RunningLevel::CurrentConvoy() {
    const RunningLevel* level = Current();
    return level ? level->Convoy() : nullptr;
}

ChunkedSplines::ChunkedSpline* RunningLevel::CurrentTrack() {
    const RunningLevel* level = Current();
    return level ? level->ChunkedSpline() : nullptr;
}

void RunningLevel::Enter(engine::Object& root, RunningLevel& level) {
    root_ = &root;
    current_ = &level;
}

// When another level has already taken over, the old one's late departure must not clear it.
void RunningLevel::Leave(const RunningLevel& level) {
    if (current_ != &level) return;
    root_.Reset();
    current_ = nullptr;
}

}  // namespace Convoys
