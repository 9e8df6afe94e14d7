#pragma once
#include <functional>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "levels/Level.h"

namespace Levels {

/// A designer-made settings asset describing one level and how to load and unload it. The game
/// loads a copy of it, so run-time changes (the `level` it loaded) never touch the designer's asset.
class LevelData : public engine::Asset {
public:
    using Callback = std::function<void()>;

    /// The level data whose load was started last (what a new level root takes as its data); it is
    /// never cleared, but reads nullptr once that copy is gone.
    static LevelData* LastLoadedLevelData() { return lastLoadedLevelData.Get(); }

    /// The root of the loaded level, or nullptr before adoption and after unload.
    Levels::Level<>* Level() const { return level.Get(); }
    /// Stores the root of the loaded level.
    virtual void SetLevel(Levels::Level<>* value) { level = value; }

    /// Makes this the last loaded level data, then loads; `callback` (may be empty) runs when the
    /// level has loaded.
    void LoadLevel(Callback callback);
    /// Unloads; `callback` (may be empty) runs when done.
    void UnloadLevel(Callback callback) { Unload(std::move(callback)); }

    virtual void Load(Callback callback) = 0;
    virtual void Unload(Callback callback) = 0;

protected:
    LevelData() = default;

    engine::Ref<Levels::Level<>> level;

private:
    static inline engine::Ref<LevelData> lastLoadedLevelData;
};

}  // namespace Levels
