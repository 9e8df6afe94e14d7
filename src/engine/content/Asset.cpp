/*
 * Answers a request to destroy an asset with a logged error naming it, and destroys nothing.
 */
#include "engine/content/Asset.h"

#include "engine/core/Log.h"

namespace engine {

void Asset::DestroyNow() {
    Log::Error(Log::Format("Asset \"{0}\" can't be destroyed as an object: its owner releases it", name_));
}

}  // namespace engine
