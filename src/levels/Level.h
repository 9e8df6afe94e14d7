#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Levels {

class LevelData;

/// `Level<>` is the root component of a loaded level; `Level<T>` adds the class-wide instance of the
/// concrete level type `T` (one name for both, as the game's design has it).
template <class T = void>
class Level;

/// The root component of a loaded level. When it is created it takes the level data whose load was
/// started last, so the level knows which asset it came from.
template <>
class Level<void> : public engine::Behaviour {
public:
    /// The working copy of the level data this level was loaded from; nullptr once it is gone.
    Levels::LevelData* LevelData() const;

    /// Takes `LevelData::LastLoadedLevelData()` as this level's data.
    void Awake() override;

protected:
    Level() = default;

private:
    engine::Ref<Levels::LevelData> levelData;
};

/// A level root of the concrete type `T` (the derived class itself): gameplay components reach the
/// running level through `Level<T>::Instance()`, which is nullptr while no such level exists.
template <class T>
class Level : public Level<void> {
public:
    /// The running level of type `T`, or nullptr.
    static T* Instance() { return instance.Get(); }

    /// Registers this root as the instance (after taking its level data).
    void Awake() override {
        Level<void>::Awake();
        instance = static_cast<T*>(this);
    }
    /// Clears the instance when it is this root.
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

protected:
    Level() = default;

private:
    static inline engine::Ref<T> instance;
};

}  // namespace Levels
