#include "engine/services/SocialSdk.h"

#include "engine/core/Log.h"

namespace engine::services {
namespace {

SocialSdk*& installed() {
    static SocialSdk* service = nullptr;
    return service;
}

}  // namespace

SocialSdk& SocialSdk::Current() {
    SocialSdk* service = installed();
    return service ? *service : LocalSocialSdk::Shared();
}

void SocialSdk::Install(SocialSdk* service) { installed() = service; }

LocalSocialSdk& LocalSocialSdk::Shared() {
    static LocalSocialSdk backEnd;
    return backEnd;
}

void LocalSocialSdk::Initialize(std::function<void()> onDone) {
    initialized_ = true;
    Log::Info("Social SDK: initialized");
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

}  // namespace engine::services
