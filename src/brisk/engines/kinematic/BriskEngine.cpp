/*
 * Runs the step of bodies moved by code, over static layer lists and waiting queues that outlive
 * any one engine. Awake opens the layers, shares the setting and then looks up the clock, on which
 * Update and FixedUpdate depend. A step simulates the layers from 0 up, runs AfterSimulate over
 * the flat list, then initialises and destroys the queued bodies, with signals raised before and
 * after the movement. Lists can change while they are being walked, so the loops go by index
 * instead of holding iterators.
 */
#include "brisk/engines/kinematic/BriskEngine.h"

#include <algorithm>

#include "brisk/engines/kinematic/Briskbody.h"
#include "brisk/time/BriskTime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"

ENGINE_REGISTER_TYPE(BriskEngines::BriskEngine) {
    type.Base<engine::Behaviour>();
    type.Field("setting", &BriskEngines::BriskEngine::setting);
}

namespace BriskEngines {
namespace {

/// Room for the bodies of a busy level, so registering them does not reallocate mid-step.
constexpr std::size_t ReservedBodies = 256;

bool Contains(const BriskbodyList& list, const Briskbody* body) {
    return std::find(list.begin(), list.end(), engine::Ref<Briskbody>(const_cast<Briskbody*>(body))) != list.end();
}

// Keeps one entry per body and list; a second entry in a layer would simulate the body twice in a
// step.
void AddUnlessPresent(BriskbodyList& list, Briskbody* body) {
    if (!Contains(list, body)) list.emplace_back(body);
}

void RemoveIfPresent(BriskbodyList& list, Briskbody* body) {
    const auto found = std::find(list.begin(), list.end(), engine::Ref<Briskbody>(body));
    if (found != list.end()) list.erase(found);
}

/// Keeps the live entries of a list that is being set up again, dropping destroyed bodies.
void DropDestroyed(BriskbodyList& list) {
    std::erase_if(list, [](const engine::Ref<Briskbody>& body) { return !body; });
    list.reserve(ReservedBodies);
}

}  // namespace

// Both ranges read {0, 0} until Awake fills them; a value beyond the two kinds makes at() throw.
std::pair<std::int32_t, std::int32_t> BriskEngine::LayerRange(LayerRangeTypes layerRangeType) {
    return layerRanges.at(static_cast<std::size_t>(layerRangeType));
}

const BriskEngines::Setting& BriskEngine::Setting() const {
    if (const BriskEngines::Setting* own = setting.Get()) return *own;
    return BriskEngines::Setting::Shared();
}

void BriskEngine::AddBriskbodyToBeAdd(Briskbody* body) { AddUnlessPresent(briskbodyWaitToBeAdds, body); }

void BriskEngine::AddBriskToBeDestroy(Briskbody* body) { AddUnlessPresent(briskbodyWaitToBeDestroys, body); }

void BriskEngine::CancelBriskbodyToBeAdd(Briskbody* body) { RemoveIfPresent(briskbodyWaitToBeAdds, body); }

void BriskEngine::AddBriskbodyToOrderedLayer(Briskbody* body, std::int32_t layer) {
    // The count is 0 before Awake and after Reset, so every layer is refused then; with 10 layers,
    // 0 to 9 pass.
    if (layer < 0 || layer >= numberOfOrderLayer) {
        engine::Log::Error(engine::Log::Format("BriskEngine: {0} can't join ordered layer {1}; layers are 0 to {2}",
                                               body->name(), layer, numberOfOrderLayer - 1));
        return;
    }
    AddUnlessPresent(briskbodyLayers[static_cast<std::size_t>(layer)], body);
    AddUnlessPresent(briskbodys, body);
}

void BriskEngine::RemoveBriskbodyFromOrderedLayer(Briskbody* body, std::int32_t layer) {
    // Tests against the array's fixed size, not the current count, so removal still works while
    // the count is 0. A layer out of range, such as -1, skips this list but the body still leaves
    // the flat one.
    if (layer >= 0 && layer < OrderLayerCount) RemoveIfPresent(briskbodyLayers[static_cast<std::size_t>(layer)], body);
    RemoveIfPresent(briskbodys, body);
}

void BriskEngine::MoveBriskbodyFromToOrderedLayer(Briskbody* body, std::int32_t layerFrom, std::int32_t layerTo) {
    // Removal must come first: both calls also edit the flat list, and adding first would find the
    // body present there, after which the removal would erase it.
    RemoveBriskbodyFromOrderedLayer(body, layerFrom);
    AddBriskbodyToOrderedLayer(body, layerTo);
}

void BriskEngine::Reset() {
    for (BriskbodyList& layer : briskbodyLayers) layer.clear();
    briskbodys.clear();
    briskbodyWaitToBeAdds.clear();
    briskbodyWaitToBeDestroys.clear();
    numberOfOrderLayer = 0;
    layerRanges = {};
    physicLayer = -1;
    UpdateNotSimulate.RemoveAllListeners();
    UpdateBeforeSimulate.RemoveAllListeners();
    UpdateAfterSimulate.RemoveAllListeners();
}

void BriskEngine::Awake() {
    if (const BriskEngine* running = Instance(); running && running != this) {
        // Destroyed at the end of the frame; switched off now so it never starts or steps without a clock.
        engine::Log::Warning(engine::Log::Format("BriskEngine on {0}: an engine already runs on {1}; this one removes itself",
                                                 name(), running->name()));
        SetEnabled(false);
        engine::Object::Destroy(this);
        return;
    }
    Singleton::Awake();
    engine::SceneObject::DontDestroyOnLoad(&sceneObject());
    // The lists are static and outlive an engine. Bodies switched on before this engine existed are
    // still live and waiting, so only destroyed entries are dropped.
    for (BriskbodyList& layer : briskbodyLayers) DropDestroyed(layer);
    DropDestroyed(briskbodys);
    DropDestroyed(briskbodyWaitToBeAdds);
    DropDestroyed(briskbodyWaitToBeDestroys);
    numberOfOrderLayer = OrderLayerCount;
    layerRanges[static_cast<std::size_t>(LayerRangeTypes::Kinematicbody)] = {0, 7};
    layerRanges[static_cast<std::size_t>(LayerRangeTypes::Character)] = {8, 8};
    // 10 - 1 = 9, just above the character layer 8, so physics bodies share no layer with either
    // kinematic range.
    physicLayer = numberOfOrderLayer - 1;
    if (!setting)
        engine::Log::Error(engine::Log::Format("BriskEngine on {0}: no setting asset; using the default values", name()));
    // Shared before the clock lookup, because Setting() falls back to Shared() when this engine
    // has no asset of its own.
    BriskEngines::Setting::Share(setting.Get());
    clock = &BriskTime::GetClock(Setting().ClockName());
}

void BriskEngine::OnDestroy() {
    // Read before the base class runs, since that may change Instance(). A duplicate engine gets
    // false here and leaves the running engine's shared setting in place.
    const bool running = Instance() == this;
    Singleton::OnDestroy();
    if (running) OnUninstantiate();
}

void BriskEngine::OnUninstantiate() { BriskEngines::Setting::Share(nullptr); }

void BriskEngine::Start() { InitializeWaitingBodies(); }

void BriskEngine::Update() { UpdateNotSimulate.Dispatch(clock->Delta()); }

void BriskEngine::FixedUpdate() {
    const float delta = clock->DeltaFixed();
    UpdateBeforeSimulate.Dispatch(delta);
    for (const BriskbodyList& layer : briskbodyLayers) {
        // Bodies that join the layer during its pass wait for the next step.
        const std::size_t present = layer.size();
        // The live size is tested as well, because a Simulate call may shrink the layer below the
        // count taken before the pass.
        for (std::size_t i = 0; i < present && i < layer.size(); ++i)
            if (Briskbody* body = layer[i].Get()) body->Simulate(delta);
    }
    // A separate pass, so AfterSimulate starts only once the bodies of the highest layer have
    // simulated.
    const std::size_t layered = briskbodys.size();
    for (std::size_t i = 0; i < layered && i < briskbodys.size(); ++i)
        if (Briskbody* body = briskbodys[i].Get()) body->AfterSimulate();
    UpdateAfterSimulate.Dispatch(delta);
    // Comes after the last signal, so bodies queued by its listeners are handled in this same
    // step. Initialising goes first: a body waiting in both queues is set up before it is
    // destroyed.
    InitializeWaitingBodies();
    DestroyWaitingBodies();
}

void BriskEngine::InitializeWaitingBodies() {
    // By index over the live size: a body switched on by another's initialisation is set up too.
    for (std::size_t i = 0; i < briskbodyWaitToBeAdds.size(); ++i)
        if (Briskbody* body = briskbodyWaitToBeAdds[i].Get()) body->Initialize();
    briskbodyWaitToBeAdds.clear();
}

void BriskEngine::DestroyWaitingBodies() {
    // The live size also covers bodies queued by another's destruction, which the clear below
    // would otherwise drop unhandled.
    for (std::size_t i = 0; i < briskbodyWaitToBeDestroys.size(); ++i)
        if (Briskbody* body = briskbodyWaitToBeDestroys[i].Get()) body->Destroy(0.0f);
    briskbodyWaitToBeDestroys.clear();
}

namespace {

// Ordered after the "engine.scenes" reset, so anything that one adds to the static lists is
// cleared here too.
const engine::Resets::Registrar reset{"brisk.engine", [] { BriskEngine::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace BriskEngines
