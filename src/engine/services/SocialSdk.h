#pragma once
#include <functional>

namespace engine::services {

/// The social service: initialised once, then told each launch that the app was activated.
/// `Current()` is the service in use, the local back-end unless another one is installed.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    /// Initialises the service; `onDone` runs once it is (check `IsInitialized()` for success).
    virtual void Initialize(std::function<void()> onDone) = 0;
    /// Reports the app as activated (a launch) to the service.
    virtual void ActivateApp() = 0;

    static SocialSdk& Current();
    /// Routes every later call to `service` (not owned; it must outlive its use); nullptr goes back
    /// to the local back-end.
    static void Install(SocialSdk* service);
};

/// The local back-end: initialising always succeeds; each call is logged and counted.
class LocalSocialSdk final : public SocialSdk {
public:
    static LocalSocialSdk& Shared();

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onDone) override;
    void ActivateApp() override;

    /// How many times the app was reported activated since the last `Reset`.
    int activations() const { return activations_; }
    void Reset();

private:
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace engine::services
