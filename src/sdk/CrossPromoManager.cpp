/*
 * Answers the consent query of the scene component by forwarding it to the internal manager held
 * by TarvoInternal, which logs a line and returns a constant.
 */
#include "sdk/CrossPromoManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "sdk/TarvoInternal.h"

namespace QuillSDK {

bool Internal::CrossPromoManager::GetConsent() const {
    engine::Log::Info("Cross Promo sdk is not imported, will return default value: true");
    return true;
}

bool CrossPromoManager::GetConsent() const { return TarvoInternal::CrossPromo().GetConsent(); }

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::CrossPromoManager) { type.Base<engine::Behaviour>(); }
