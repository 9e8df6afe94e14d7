/*
 * Finds a controller's faults by compiling it just as an animator does on binding and discarding
 * the graph, so both report the same problems, and registers the asset's fields.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorGraph.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    AnimatorGraph::Compile(*this, problems);
    return problems;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AnimatorController) {
    type.Base<engine::Asset>();
    type.Field("parameters", &engine::AnimatorController::parameters);
    type.Field("states", &engine::AnimatorController::states);
    type.Field("transitions", &engine::AnimatorController::transitions);
    type.Field("defaultState", &engine::AnimatorController::defaultState);
}
