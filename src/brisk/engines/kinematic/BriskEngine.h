#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "brisk/engines/kinematic/BriskbodyTypes.h"
#include "brisk/engines/validation/Setting.h"
#include "brisk/patterns/Singleton.h"
#include "brisk/time/Clock.h"
#include "engine/core/Ref.h"
#include "engine/signals/ASignal.h"

namespace BriskEngines {

class Briskbody;

/// An ordered list of bodies, walked by index. Entries read empty once their body is destroyed.
using BriskbodyList = std::vector<engine::Ref<Briskbody>>;
/// A listener of the engine's beats, given the delta in seconds of the engine's clock.
using UpdateHandler = std::function<void(float)>;

/// Drives the bodies moved by code. Every physics step it simulates the registered bodies layer by
/// layer (a carried body sits one layer above its carrier, so it always moves after it), hands every
/// kinematic body's new pose to the physics world as a swept move, then sets up and tears down the
/// bodies that asked for it. The one instance also holds the `Setting` the movement queries read;
/// it outlives scene loads, and an engine created while one runs removes itself.
class BriskEngine : public BriskKit::DesignPatterns::Singleton<BriskEngine> {
public:
    /// Number of ordered layers once an engine exists.
    static constexpr std::int32_t OrderLayerCount = 10;

    /// The (min, max) layers a kind of kinematic body may occupy.
    static std::pair<std::int32_t, std::int32_t> LayerRange(LayerRangeTypes layerRangeType);
    /// The layer of physics bodies: -1 until an engine exists, then the last layer.
    static std::int32_t PhysicLayer() { return physicLayer; }
    /// 0 until an engine exists, then `OrderLayerCount`.
    static std::int32_t NumberOfOrderLayer() { return numberOfOrderLayer; }

    /// The engine's tuning; the movement-validation queries read the same instance.
    const BriskEngines::Setting& Setting() const;
    /// The clock named by the setting, whose deltas the simulation uses.
    BriskTimes::Clock& Clock() const { return *clock; }

    static const BriskbodyList& BriskbodyLayer(std::int32_t layer) { return briskbodyLayers.at(static_cast<std::size_t>(layer)); }
    static const BriskbodyList& Briskbodys() { return briskbodys; }
    static const BriskbodyList& BriskbodyWaitToBeAdds() { return briskbodyWaitToBeAdds; }
    static const BriskbodyList& BriskbodyWaitToBeDestroys() { return briskbodyWaitToBeDestroys; }

    /// Queues `body` to be initialised after the next simulation (or when the engine starts).
    static void AddBriskbodyToBeAdd(Briskbody* body);
    /// Queues `body` to be destroyed after the next simulation.
    static void AddBriskToBeDestroy(Briskbody* body);
    /// Files `body` in `layer` and in the list of all layered bodies. A layer outside the ordered
    /// layers (for instance before any engine exists) is refused with an error.
    static void AddBriskbodyToOrderedLayer(Briskbody* body, std::int32_t layer);
    static void RemoveBriskbodyFromOrderedLayer(Briskbody* body, std::int32_t layer);
    static void MoveBriskbodyFromToOrderedLayer(Briskbody* body, std::int32_t layerFrom, std::int32_t layerTo);
    /// Drops `body` from the bodies waiting to be initialised (it was switched off meanwhile).
    static void CancelBriskbodyToBeAdd(Briskbody* body);

    /// Raised every frame with the clock's frame delta.
    static inline engine::ASignalT<float> UpdateNotSimulate;
    /// Raised every physics step before any body moves, with the clock's step delta.
    static inline engine::ASignalT<float> UpdateBeforeSimulate;
    /// Raised every physics step after every body moved and handed its pose to the physics world.
    static inline engine::ASignalT<float> UpdateAfterSimulate;

    /// Back to the state before any engine existed: empty lists, no layers, no listeners (tests).
    static void Reset();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// The running engine going away stops sharing its setting.
    void OnDestroy() override;
    void OnUninstantiate() override;

    /// Designer field: the tuning asset. Without one the built-in defaults are used.
    engine::Ref<BriskEngines::Setting> setting;

private:
    static void InitializeWaitingBodies();
    static void DestroyWaitingBodies();

    static inline std::array<BriskbodyList, OrderLayerCount> briskbodyLayers;
    static inline BriskbodyList briskbodys;
    static inline BriskbodyList briskbodyWaitToBeAdds;
    static inline BriskbodyList briskbodyWaitToBeDestroys;
    static inline std::int32_t numberOfOrderLayer = 0;
    static inline std::array<std::pair<std::int32_t, std::int32_t>, 2> layerRanges{};
    static inline std::int32_t physicLayer = -1;

    BriskTimes::Clock* clock = nullptr;
};

}  // namespace BriskEngines
