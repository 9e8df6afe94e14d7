#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/signals/ASignal.h"

namespace engine {
class Object;
class Spline;
}  // namespace engine
namespace ChunkedSplines {
class ChunkedSpline;
}

namespace Convoys {

class Convoy;

/// The level being played, as the gameplay below the level flow sees it: its convoy and track, and
/// the few turns of the level that the road itself decides (the arrival reached, the last vehicle
/// lost, a vehicle parked). The level root implements it and names itself the running level, so
/// convoys, the pusher, zombies and menus reach the level this one way, never its concrete type.
class RunningLevel {
public:
    /// Dispatched once the running level has started its outro (the level is won): the vehicles
    /// still in one piece drive on to park.
    struct OnOutroStart : engine::ASignal {};

    /// The level being played, or nullptr when none is loaded (a convoy on its own, in a tool or test).
    static RunningLevel* Current() { return root_ ? current_ : nullptr; }
    /// The running level's convoy, or nullptr when there is no level or it has no convoy.
    static Convoys::Convoy* CurrentConvoy();
    /// The running level's track, or nullptr when there is no level or it has no track.
    static ChunkedSplines::ChunkedSpline* CurrentTrack();

    /// The convoy of the level, or nullptr.
    virtual Convoys::Convoy* Convoy() const = 0;
    /// The level's track, or nullptr.
    virtual ChunkedSplines::ChunkedSpline* ChunkedSpline() const = 0;
    /// The convoy reached the arrival: the level is won (only while it is being played).
    virtual void GoToOutro() = 0;
    /// The convoy has no vehicle left: the level is lost (only while it is being played).
    virtual void GoToLose() = 0;
    /// A vehicle of the convoy has parked.
    virtual void SetVehiculeArrived() = 0;
    /// The parking paths to hand out from now on; the list must outlive the level.
    virtual void SetArrivalSplines(std::vector<engine::Ref<engine::Spline>>& splines) = 0;
    /// A parking path, removed from the list; nullptr when none is left.
    virtual engine::Spline* GetArrivalSpline() = 0;

protected:
    RunningLevel() = default;
    RunningLevel(const RunningLevel&) = default;
    RunningLevel& operator=(const RunningLevel&) = default;
    ~RunningLevel() = default;

    /// Makes `level`, whose root object is `root`, the running level until another takes its place
    /// or it leaves; once `root` is destroyed no level runs.
    static void Enter(engine::Object& root, RunningLevel& level);
    /// `level` stops being the running level, when it is the one.
    static void Leave(const RunningLevel& level);

private:
    static inline engine::Ref<engine::Object> root_;
    static inline RunningLevel* current_ = nullptr;
};

}  // namespace Convoys
