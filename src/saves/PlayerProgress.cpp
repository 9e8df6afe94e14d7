/*
 * Keeps the level index within 0 to MaxLevel by sending each change, and the value read from the
 * save file, through one bounding function that logs what it had to correct.
 */
#include "saves/PlayerProgress.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace Saves {

void PlayerProgress::DescribeSaved(engine::TypeBuilder<PlayerProgress>& type) { type.Field("level", &PlayerProgress::level); }

// Takes 64 bits so that a sum beyond the int range arrives intact and can be compared.
std::int32_t PlayerProgress::Bounded(std::int64_t value, std::string_view what) {
    if (value < 0) {
        engine::Log::Error(engine::Log::Format("PlayerProgress: {0} gives level {1}, below the first level; using level 0", what, value));
        return 0;
    }
    if (value > MaxLevel) {
        engine::Log::Warning(engine::Log::Format("PlayerProgress: {0} gives level {1}, past the last level kept; staying at {2}",
                                                 what, value, MaxLevel));
        return MaxLevel;
    }
    return static_cast<std::int32_t>(value);
}

void PlayerProgress::IncrementLevel(std::int32_t value) {
    // Widened before adding: 2147483646 plus 5 would overflow 32 bits, but here gives 2147483651
    // and is cut to MaxLevel. Level 2 with -5 gives -3 and ends at 0.
    level = Bounded(static_cast<std::int64_t>(level) + value, "raising the level");
}

void PlayerProgress::ResetLevel(std::int32_t value) { level = Bounded(value, "setting the level"); }

void PlayerProgress::OnAfterLoad() { level = Bounded(level, "the file " + saveFileConfig().GetFilePath()); }

}  // namespace Saves

ENGINE_REGISTER_TYPE(Saves::PlayerProgress) { Saves::PlayerProgress::DescribeSaved(type); }
