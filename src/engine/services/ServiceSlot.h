#pragma once

namespace engine::services {

/// Where a service facade keeps the implementation installed over its local back-end: one slot per
/// facade type, used by that facade's `Current()` and `Install()` only.
template <class Service>
class ServiceSlot {
public:
    /// The installed service, else `fallback`.
    static Service& Current(Service& fallback) { return installed_ ? *installed_ : fallback; }
    /// Not owned; it must outlive its use. nullptr goes back to the fallback.
    static void Install(Service* service) { installed_ = service; }

private:
    inline static Service* installed_ = nullptr;
};

}  // namespace engine::services
