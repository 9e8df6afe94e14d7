/*
 * Describes the saved level index in one table, which the type registration reuses as it is.
 */
#include "saves/PlayerProgress.h"

#include "engine/content/TypeRegistry.h"

namespace Saves {

void PlayerProgress::DescribeSaved(engine::TypeBuilder<PlayerProgress>& type) { type.Field("level", &PlayerProgress::level); }

}  // namespace Saves

ENGINE_REGISTER_TYPE(Saves::PlayerProgress) { Saves::PlayerProgress::DescribeSaved(type); }
