#pragma once
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "track/DecorChunk.h"

namespace Decors {

/// An endless strip of background pieces laid end to end along world +z around a followed object:
/// every frame it removes pieces left far behind the object and adds random ones ahead of it.
/// Removed pieces are switched off and kept, and a later piece of the same template reuses one; the
/// copies a strip can ever need are made when it starts, so a running strip makes no new objects.
class Decor final : public engine::Behaviour {
public:
    /// Designer: the piece templates to choose from (each root carries a `Decors::Chunk`).
    std::vector<engine::TemplateRef> chunks;
    /// The live pieces, rearmost first; children of this object.
    std::vector<engine::Ref<Chunk>> instanciatedChunks;
    /// Designer: the object the strip follows.
    engine::Ref<engine::Transform> target;
    /// Length of strip kept ahead of `target`, in world units.
    float deltaAdd = 100.0f;
    /// Length of strip kept behind `target`, in world units.
    float deltaRemove = 100.0f;

    void Start() override;
    void Update() override;

    /// Removes the pieces that end more than `deltaRemove` behind the target, then adds pieces
    /// until the strip reaches `deltaAdd` ahead of it.
    void UpdateChunkGeneration();

private:
    /// A piece switched off behind the target, ready to be placed again.
    struct Spare {
        std::size_t choice;
        engine::Ref<Chunk> chunk;
    };

    void RemoveBehind(float z);
    void AddAhead(float z);
    /// Places a copy of a random template with its start point on `joint`; nullptr (logged) when
    /// the copy cannot extend the strip.
    Chunk* AddChunk(const engine::Vector3& joint);
    /// Logs, once per strip, why it cannot be filled ahead.
    void ReportStalled(const char* why);
    /// Makes, switched off, every copy of each template the strip may need at once.
    void Prewarm();
    /// Adds a switched-off copy of template `choice` to the spares; false when it cannot be made.
    bool AddSpare(std::size_t choice);
    /// Live and spare copies of template `choice`.
    std::size_t CopiesOf(std::size_t choice) const;
    /// A spare piece of template `choice`, switched on, or nullptr.
    Chunk* TakeSpare(std::size_t choice);
    /// Why a copy cannot extend the strip, or nullptr when it can.
    static const char* Fault(const Chunk* chunk);
    /// Moves `chunk` so its start point is on `joint`.
    static void Place(Chunk& chunk, const engine::Vector3& joint);

    /// The template index of each of `instanciatedChunks`.
    std::vector<std::size_t> liveChoices;
    std::vector<Spare> spares;
    /// The strip could not be filled ahead and said so.
    bool stalled = false;
};

}  // namespace Decors
