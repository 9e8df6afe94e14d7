/*
 * Resolves area names to mask bit positions, chooses between loaded and built-in settings, and
 * lists values that break the settings' rules. Problems only reports: AreaIndex and Current work
 * on whatever values are there, so AreaIndex applies the area limit itself.
 */
#include "engine/navmesh/NavMeshSettings.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

int NavMeshSettings::AreaIndex(std::string_view name) const {
    // Names past the 32nd are treated as unknown because no mask bit could stand for them; with 40
    // areas only indices 0 to 31 can be returned. A repeated name resolves to its first index.
    const int count = std::min<int>(int(areas.size()), kMaxAreas);
    for (int i = 0; i < count; ++i)
        if (areas[i] == name) return i;
    return -1;
}

const NavMeshSettings& NavMeshSettings::Current() {
    // The resource is looked up on each call, so content opened after a fallback to the defaults
    // is still picked up.
    if (Content::isInitialised())
        if (const auto* loaded = Resources::Load<NavMeshSettings>("NavMeshSettings")) return *loaded;
    // Built on the first fallback and kept until the program ends, so the returned reference stays
    // valid.
    static const NavMeshSettings defaults;
    return defaults;
}

std::vector<std::string> NavMeshSettings::Problems() const {
    std::vector<std::string> problems;
    if (areas.size() > std::size_t(kMaxAreas))
        problems.push_back(Log::Format("areas: {0} areas, at most {1} fit in an area mask", areas.size(), kMaxAreas));
    // Each name is compared only with those before it, so {"A", "B", "A"} reports index 2 alone.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].empty()) problems.push_back(Log::Format("areas[{0}]: empty name", i));
        else if (std::find(areas.begin(), areas.begin() + std::ptrdiff_t(i), areas[i]) != areas.begin() + std::ptrdiff_t(i))
            problems.push_back(Log::Format("areas[{0}]: \"{1}\" is named twice", i, areas[i]));
    }
    const std::pair<const char*, float> positives[] = {{"agentHeight", agentHeight}, {"voxelSize", voxelSize},
                                                       {"voxelHeight", voxelHeight}};
    // Negated comparisons here and below also catch NaN, which would slip through a plain value <=
    // 0.
    for (const auto& [field, value] : positives)
        if (!(value > 0)) problems.push_back(Log::Format("{0}: must be above 0, is {1}", field, value));
    const std::pair<const char*, float> nonNegatives[] = {{"agentRadius", agentRadius}, {"agentClimb", agentClimb}};
    for (const auto& [field, value] : nonNegatives)
        if (!(value >= 0)) problems.push_back(Log::Format("{0}: must not be below 0, is {1}", field, value));
    // Zero is accepted, while 90, a vertical wall, is not.
    if (!(agentSlope >= 0 && agentSlope < 90))
        problems.push_back(Log::Format("agentSlope: must be in [0, 90), is {0}", agentSlope));
    return problems;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::NavMeshSettings) {
    type.Base<engine::Asset>();
    type.Field("areas", &engine::NavMeshSettings::areas);
    type.Field("agentRadius", &engine::NavMeshSettings::agentRadius);
    type.Field("agentHeight", &engine::NavMeshSettings::agentHeight);
    type.Field("agentClimb", &engine::NavMeshSettings::agentClimb);
    type.Field("agentSlope", &engine::NavMeshSettings::agentSlope);
    type.Field("voxelSize", &engine::NavMeshSettings::voxelSize);
    type.Field("voxelHeight", &engine::NavMeshSettings::voxelHeight);
}
