/*
 * Registers the library as a content type, exposing its `elements` list.
 */
#include "tarvo-tools/audio/Library.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::EasyAudios::Library) {
    type.Field("elements", &TarvoTools::EasyAudios::Library::elements);
}
