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
    void RemoveBehind(float z);
    void AddAhead(float z);
    /// Places a copy of a random template with its start point on `joint`; nullptr (logged) when
    /// the copy cannot extend the strip.
    Chunk* AddChunk(const engine::Vector3& joint);
};

}  // namespace Decors
