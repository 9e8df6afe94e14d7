#include "engine/services/Advertising.h"

namespace engine::services {
namespace {

/// No advertising network: nothing is available and every request ends at once.
class NoAdvertising final : public Advertising {
public:
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(std::function<void(bool)> onDone) override {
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

Advertising*& installed() {
    static Advertising* service = nullptr;
    return service;
}

}  // namespace

Advertising& Advertising::Current() {
    static NoAdvertising none;
    Advertising* service = installed();
    return service ? *service : none;
}

void Advertising::Install(Advertising* service) { installed() = service; }

}  // namespace engine::services
