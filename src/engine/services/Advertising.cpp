/*
 * Supplies the advertising layer that callers reach through `Current`, with a fallback that
 * answers each request before the call returns. Its completions therefore run on the caller's
 * stack, inside the show call itself.
 */
#include "engine/services/Advertising.h"

#include "engine/services/ServiceSlot.h"

namespace engine::services {
namespace {

/// No advertising network: nothing is available and every request ends at once.
class NoAdvertising final : public Advertising {
public:
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(std::function<void(bool)> onDone) override {
        // Invoking an empty `std::function` throws `std::bad_function_call`, so the check lets a
        // caller pass no completion.
        if (onDone) onDone(false);
    }
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo(std::function<void(bool)> onDone) override {
        if (onDone) onDone(false);
    }
    void ShowBanner(std::function<void()> onDone) override {
        if (onDone) onDone();
    }
    void HideBanner() override {}
    int BannerHeight() override { return 0; }
};

}  // namespace

Advertising& Advertising::Current() {
    static NoAdvertising none;
    return ServiceSlot<Advertising>::Current(none);
}

void Advertising::Install(Advertising* service) { ServiceSlot<Advertising>::Install(service); }

}  // namespace engine::services
