#include "track/Decor.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "tarvo-tools/core/extensions/ListX.h"

namespace Decors {
namespace {

/// The template index of a piece the strip did not make itself.
constexpr std::size_t kUnknownChoice = static_cast<std::size_t>(-1);

/// Where copies are made before they are moved into place.
constexpr engine::Vector3 kCopyPosition{0.0f, -100.0f, 0.0f};

/// The most pieces a strip holds (live and spare, per template): far more than any window of the
/// shipped pieces needs, and a bound on the copies made whatever lengths and positions content gives.
constexpr std::size_t kMaxPieces = 256;

// Dereferences without checks: the update has already dropped entries lacking a chunk or end
// point, and AddChunk refuses copies without one.
float EndZ(const engine::Ref<Chunk>& chunk) { return chunk->EndPoint()->position().z; }

}  // namespace

void Decor::Start() {
    // Runs first so that Prewarm can measure the live pieces and count them towards the copies
    // needed.
    UpdateChunkGeneration();
    Prewarm();
}

std::size_t Decor::CopiesOf(std::size_t choice) const {
    return static_cast<std::size_t>(std::count(liveChoices.begin(), liveChoices.end(), choice) +
                                    std::count_if(spares.begin(), spares.end(), [choice](const Spare& spare) {
                                        // A spare whose piece has been destroyed is not counted,
                                        // so it does not hide a shortage.
                                        return spare.choice == choice && spare.chunk;
                                    }));
}

bool Decor::AddSpare(std::size_t choice) {
    engine::SceneObject* copy =
        engine::Instantiate(chunks[choice], kCopyPosition, engine::Quaternion::identity(), &transform());
    if (!copy) return false;
    Chunk* chunk = copy->GetComponent<Chunk>();
    if (Fault(chunk)) {
        engine::Object::DestroyImmediate(copy);  // AddChunk reports it when it is chosen
        return false;
    }
    copy->SetActive(false);
    spares.push_back({choice, chunk});
    return true;
}

void Decor::Prewarm() {
    // The strip never holds more pieces than its window fits of the shortest one (plus the two
    // that stick out at its ends): that many copies of each template are all it ever needs.
    float shortest = 0.0f;
    for (std::size_t choice = 0; choice < chunks.size(); ++choice) {
        if (CopiesOf(choice) == 0 && !AddSpare(choice)) continue;
        const auto live = std::find(liveChoices.begin(), liveChoices.end(), choice);
        const Chunk* sample = live != liveChoices.end()
                                  ? instanciatedChunks[static_cast<std::size_t>(live - liveChoices.begin())].Get()
                                  : spares.back().chunk.Get();
        const float length = sample->EndPoint()->position().z - sample->StartPoint()->position().z;
        if (length > 0.0f && (shortest == 0.0f || length < shortest)) shortest = length;
    }
    if (!(shortest > 0.0f)) return;
    const double fit = std::ceil((static_cast<double>(deltaAdd) + deltaRemove) / shortest) + 2.0;
    const std::size_t most = fit < static_cast<double>(kMaxPieces) ? static_cast<std::size_t>(fit) : kMaxPieces;
    for (std::size_t choice = 0; choice < chunks.size(); ++choice)
        while (CopiesOf(choice) < most && !engine::Application::quitRequested() && AddSpare(choice)) {
        }
}

void Decor::Update() { UpdateChunkGeneration(); }

void Decor::UpdateChunkGeneration() {
    const engine::Transform* followed = target.Get();
    if (!followed) {
        engine::Log::Error(engine::Log::Format("Decor \"{0}\": no target to follow", name()));
        return;
    }
    // Pieces destroyed from outside (or that lost their end point) no longer mark the strip.
    // Pieces this strip did not make (placed by content) have no known template.
    liveChoices.resize(instanciatedChunks.size(), kUnknownChoice);
    // Compacts both lists in place and in order: A, dead, C becomes A, C. kept never passes i, so
    // no unread entry is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < instanciatedChunks.size(); ++i) {
        const engine::Ref<Chunk>& chunk = instanciatedChunks[i];
        if (!chunk || !chunk->EndPoint()) continue;
        instanciatedChunks[kept] = chunk;
        liveChoices[kept++] = liveChoices[i];
    }
    instanciatedChunks.resize(kept);
    liveChoices.resize(kept);
    const float z = followed->position().z;
    // Removal goes first so that pieces retired now can be reused by AddAhead in the same update.
    RemoveBehind(z);
    AddAhead(z);
}

void Decor::RemoveBehind(float z) {
    // With deltaRemove 100 and the target at z 250, a piece ending at 140 goes, while one ending
    // at exactly 150 stays.
    while (!instanciatedChunks.empty() && z - EndZ(instanciatedChunks.front()) > deltaRemove) {
        // Without a template index TakeSpare could never match the piece, so it is destroyed
        // instead of kept.
        if (liveChoices.front() == kUnknownChoice) {
            engine::Object::Destroy(&instanciatedChunks.front()->sceneObject());
        } else {
            instanciatedChunks.front()->sceneObject().SetActive(false);
            spares.push_back({liveChoices.front(), instanciatedChunks.front()});
        }
        instanciatedChunks.erase(instanciatedChunks.begin());
        liveChoices.erase(liveChoices.begin());
    }
}

void Decor::AddAhead(float z) {
    while (instanciatedChunks.empty() || EndZ(instanciatedChunks.back()) < z + deltaAdd) {
        if (instanciatedChunks.size() >= kMaxPieces) return ReportStalled("it already holds the most pieces a strip may");
        if (engine::Application::quitRequested()) return;  // the frame ends soon, the run with it
        const engine::Vector3 joint = instanciatedChunks.empty()
                                          ? engine::Vector3{0.0f, 0.0f, z - deltaRemove}
                                          : instanciatedChunks.back()->EndPoint()->position();
        const Chunk* added = AddChunk(joint);
        if (!added) return;
        // Far from the origin a piece's length can be lost to float rounding: the strip would never
        // reach ahead.
        if (!(added->EndPoint()->position().z > joint.z))
            return ReportStalled("a piece placed there does not reach further along z");
    }
}

void Decor::ReportStalled(const char* why) {
    if (stalled) return;
    stalled = true;
    engine::Log::Error(engine::Log::Format("Decor \"{0}\": the strip stops short of {1} ahead of its target: {2}",
                                           name(), deltaAdd, why));
}

Chunk* Decor::TakeSpare(std::size_t choice) {
    // Clearing dead entries first means the match found below holds a live piece.
    std::erase_if(spares, [](const Spare& spare) { return !spare.chunk; });
    const auto found = std::find_if(spares.begin(), spares.end(), [choice](const Spare& s) { return s.choice == choice; });
    if (found == spares.end()) return nullptr;
    // Read before the erase, which invalidates found.
    Chunk* chunk = found->chunk.Get();
    spares.erase(found);
    chunk->sceneObject().SetActive(true);
    return chunk;
}

const char* Decor::Fault(const Chunk* chunk) {
    // Null checks come before the positions are read. The final test is a negated greater-than, so
    // a NaN position is refused too.
    if (!chunk) return "its root has no Decors::Chunk";
    if (!chunk->StartPoint() || !chunk->EndPoint()) return "it has no start or end point";
    // A piece that does not reach past its start would never fill the strip.
    if (!(chunk->EndPoint()->position().z > chunk->StartPoint()->position().z))
        return "its end point is not further along z than its start";
    return nullptr;
}

void Decor::Place(Chunk& chunk, const engine::Vector3& joint) {
    engine::Transform& placement = chunk.transform();
    // Shifts the root by the gap between start point and joint: root at z 0, start at -5 and joint
    // at 50 move the root to 55. A spare can therefore be placed from wherever it was left.
    placement.SetPosition(placement.position() + (joint - chunk.StartPoint()->position()));
}

Chunk* Decor::AddChunk(const engine::Vector3& joint) {
    if (chunks.empty()) {
        engine::Log::Error(engine::Log::Format("Decor \"{0}\": no chunk templates to choose from", name()));
        return nullptr;
    }
    const std::size_t choice = TarvoTools::Core::Extensions::ListX::RandomIndex(chunks);
    // Spares passed Fault when they were made, so only a fresh copy is checked below.
    Chunk* chunk = TakeSpare(choice);
    if (!chunk) {
        engine::SceneObject* copy =
            engine::Instantiate(chunks[choice], kCopyPosition, engine::Quaternion::identity(), &transform());
        if (!copy) return nullptr;
        chunk = copy->GetComponent<Chunk>();
        if (const char* fault = Fault(chunk)) {
            engine::Log::Error(engine::Log::Format("Decor \"{0}\": unable to add chunk \"{1}\": {2}", name(),
                                                   chunks[choice].path(), fault));
            engine::Object::DestroyImmediate(copy);
            return nullptr;
        }
    }
    Place(*chunk, joint);
    instanciatedChunks.emplace_back(chunk);
    liveChoices.push_back(choice);
    return chunk;
}

}  // namespace Decors

ENGINE_REGISTER_TYPE(Decors::Decor) {
    using Decors::Decor;
    type.Base<engine::Behaviour>();
    type.Field("chunks", &Decor::chunks);
    type.Field("instanciatedChunks", &Decor::instanciatedChunks);
    type.Field("target", &Decor::target);
    type.Field("deltaAdd", &Decor::deltaAdd, engine::ValueBounds{0.0, 10000.0});
    type.Field("deltaRemove", &Decor::deltaRemove, engine::ValueBounds{0.0, 10000.0});
}
