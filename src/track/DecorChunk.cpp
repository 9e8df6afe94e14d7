/*
 * Registers the two markers by which Decors::Decor measures and joins its pieces.
 */
#include "track/DecorChunk.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Decors::Chunk) {
    type.Base<engine::Behaviour>();
    type.Field("startPoint", &Decors::Chunk::startPoint);
    type.Field("endPoint", &Decors::Chunk::endPoint);
}
