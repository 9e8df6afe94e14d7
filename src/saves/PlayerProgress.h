#pragma once
#include <climits>
#include <cstdint>
#include <string_view>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "tarvo-tools/core/save/SaveData.h"

namespace Saves {

/// The player's progress, saved as "DefaultPlayerProgress.save": the index of the level to play
/// next (0 is the first level; menus show it plus one). It drives which level loads, the tutorial
/// and the level number on the menus. Nothing here saves: the owner calls `Save()`.
class PlayerProgress : public TarvoTools::Core::Save::SaveData<PlayerProgress> {
public:
    /// The persisted field table (`level`), shared by content, copies and the save file.
    static void DescribeSaved(engine::TypeBuilder<PlayerProgress>& type);

    /// The progress of the running game (the one its game controller loaded), or nullptr when no
    /// game runs (a level or a menu on its own).
    static PlayerProgress* Running() { return running.Get(); }
    /// The running game's level index; 0 when no game runs.
    static std::int32_t RunningLevel() {
        const PlayerProgress* progress = Running();
        return progress ? progress->Level() : 0;
    }
    /// Names `progress` the running game's progress; it stays so until it is destroyed.
    static void SetRunning(PlayerProgress* progress) { running = progress; }

    /// The highest level index kept: one below the int range, so the level number the menus and
    /// analytics show (index plus one) still fits.
    static constexpr std::int32_t MaxLevel = INT32_MAX - 1;

    std::int32_t Level() const { return level; }
    /// Moves the level index on by `value` (a won level adds 1), stopping at 0 and `MaxLevel`.
    void IncrementLevel(std::int32_t value);
    /// Sets the level index to `value`, kept within 0 to `MaxLevel`.
    void ResetLevel(std::int32_t value);

protected:
    /// A loaded level outside 0 to `MaxLevel` is brought back into range and logged.
    void OnAfterLoad() override;

private:
    /// `value` kept within 0 to `MaxLevel`; a value outside is logged with `what` it came from.
    static std::int32_t Bounded(std::int64_t value, std::string_view what);

    static inline engine::Ref<PlayerProgress> running;

    std::int32_t level = 0;
};

}  // namespace Saves
