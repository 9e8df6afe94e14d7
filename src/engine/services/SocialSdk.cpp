/*
 * Sends social calls to the installed service or, without one, to a single local back-end that
 * keeps a flag and a counter, both cleared by a registered reset.
 */
#include "engine/services/SocialSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {

SocialSdk& SocialSdk::Current() { return ServiceSlot<SocialSdk>::Current(LocalSocialSdk::Shared()); }

void SocialSdk::Install(SocialSdk* service) { ServiceSlot<SocialSdk>::Install(service); }

LocalSocialSdk& LocalSocialSdk::Shared() {
    static LocalSocialSdk backEnd;
    return backEnd;
}

void LocalSocialSdk::Initialize(std::function<void()> onDone) {
    initialized_ = true;
    Log::Info("Social SDK: initialized");
    // Runs inside the call and after the flag is set, so a callback checking `IsInitialized()`
    // already sees true.
    if (onDone) onDone();
}

void LocalSocialSdk::ActivateApp() {
    ++activations_;
    Log::Info("Social SDK: app activated");
}

void LocalSocialSdk::Reset() {
    initialized_ = false;
    activations_ = 0;
}

namespace {

const Resets::Registrar reset{"engine.services.social", [] { LocalSocialSdk::Shared().Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine::services
