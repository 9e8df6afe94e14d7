#include "track/Decor.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "tarvo-tools/core/extensions/ListX.h"

namespace Decors {
namespace {

/// Where copies are made before they are moved into place.
constexpr engine::Vector3 kCopyPosition{0.0f, -100.0f, 0.0f};

float EndZ(const engine::Ref<Chunk>& chunk) { return chunk->EndPoint()->position().z; }

}  // namespace

void Decor::Start() { UpdateChunkGeneration(); }

void Decor::Update() { UpdateChunkGeneration(); }

void Decor::UpdateChunkGeneration() {
    const engine::Transform* followed = target.Get();
    if (!followed) {
        engine::Log::Error(engine::Log::Format("Decor \"{0}\": no target to follow", name()));
        return;
    }
    // Pieces destroyed from outside (or that lost their end point) no longer mark the strip.
    std::erase_if(instanciatedChunks, [](const engine::Ref<Chunk>& chunk) { return !chunk || !chunk->EndPoint(); });
    const float z = followed->position().z;
    RemoveBehind(z);
    AddAhead(z);
}

void Decor::RemoveBehind(float z) {
    while (!instanciatedChunks.empty() && z - EndZ(instanciatedChunks.front()) > deltaRemove) {
        engine::Object::Destroy(&instanciatedChunks.front()->sceneObject());
        instanciatedChunks.erase(instanciatedChunks.begin());
    }
}

void Decor::AddAhead(float z) {
    while (instanciatedChunks.empty() || EndZ(instanciatedChunks.back()) < z + deltaAdd) {
        const engine::Vector3 joint = instanciatedChunks.empty()
                                          ? engine::Vector3{0.0f, 0.0f, z - deltaRemove}
                                          : instanciatedChunks.back()->EndPoint()->position();
        if (!AddChunk(joint)) return;
    }
}

Chunk* Decor::AddChunk(const engine::Vector3& joint) {
    if (chunks.empty()) {
        engine::Log::Error(engine::Log::Format("Decor \"{0}\": no chunk templates to choose from", name()));
        return nullptr;
    }
    const engine::TemplateRef& choice = TarvoTools::Core::Extensions::ListX::RandomItem(chunks);
    engine::SceneObject* copy =
        engine::Instantiate(choice, kCopyPosition, engine::Quaternion::identity(), &transform());
    if (!copy) return nullptr;

    Chunk* chunk = copy->GetComponent<Chunk>();
    const char* fault = nullptr;
    if (!chunk) {
        fault = "its root has no Decors::Chunk";
    } else if (!chunk->StartPoint() || !chunk->EndPoint()) {
        fault = "it has no start or end point";
    } else {
        engine::Transform& placement = copy->transform();
        placement.SetPosition(placement.position() + (joint - chunk->StartPoint()->position()));
        // A piece that does not reach past its start would never fill the strip.
        if (!(chunk->EndPoint()->position().z > joint.z)) fault = "its end point is not further along z than its start";
    }
    if (fault) {
        engine::Log::Error(
            engine::Log::Format("Decor \"{0}\": unable to add chunk \"{1}\": {2}", name(), choice.path(), fault));
        engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    instanciatedChunks.emplace_back(chunk);
    return chunk;
}

}  // namespace Decors

ENGINE_REGISTER_TYPE(Decors::Decor) {
    using Decors::Decor;
    type.Base<engine::Behaviour>();
    type.Field("chunks", &Decor::chunks);
    type.Field("instanciatedChunks", &Decor::instanciatedChunks);
    type.Field("target", &Decor::target);
    type.Field("deltaAdd", &Decor::deltaAdd);
    type.Field("deltaRemove", &Decor::deltaRemove);
}
