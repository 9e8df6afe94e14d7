#pragma once

namespace BriskPools {

/// Implemented by components that want to hear when a `Pool<T>` hands them out or takes them back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    /// Not called by the pools; kept for components that create their own copies.
    virtual void OnCreate() = 0;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

}  // namespace BriskPools
