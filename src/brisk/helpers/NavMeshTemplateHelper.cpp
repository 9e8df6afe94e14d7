/*
 * Passes stored navigation data to a surface once, when the object awakens. Both references must
 * be set before then, since nothing here tries again later.
 */
#include "brisk/helpers/NavMeshTemplateHelper.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace BriskKit::Helpers {

void NavMeshTemplateHelper::Awake() {
    engine::NavMeshSurface* surface = navMeshSurface.Get();
    if (!surface) {
        engine::Log::Error(engine::Log::Format("NavMeshTemplateHelper on \"{0}\": navMeshSurface is not set", name()));
        return;
    }
    engine::NavMeshData* data = navMeshData.Get();
    // Data that exists but is empty counts as missing. This is only a warning, as the surface can
    // still bake for itself, whereas without a surface there is nothing to do.
    if (!data || data->empty()) {
        engine::Log::Warning(engine::Log::Format(
            "NavMeshTemplateHelper on \"{0}\": no stored navMeshData, the surface bakes its own", name()));
        return;
    }
    surface->SetNavMeshData(data);
}

}  // namespace BriskKit::Helpers

ENGINE_REGISTER_TYPE(BriskKit::Helpers::NavMeshTemplateHelper) {
    type.Base<engine::Behaviour>();
    type.Field("navMeshId", &BriskKit::Helpers::NavMeshTemplateHelper::navMeshId);
    type.Field("navMeshSurface", &BriskKit::Helpers::NavMeshTemplateHelper::navMeshSurface);
    type.Field("navMeshData", &BriskKit::Helpers::NavMeshTemplateHelper::navMeshData);
}
