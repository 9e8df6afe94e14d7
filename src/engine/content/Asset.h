#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Base of settings assets: designer data read from `assets/resources/<name>.asset.json` and shared
/// by everything that loads it by name. The resource cache owns loaded assets for the run; a copy made
/// with `Instantiate(asset)` belongs to whoever holds the returned pointer.
class Asset : public Object {
public:
    /// The resource's file name without folders and suffix ("Level_01" for "levels/Level_01").
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Hands the name over, leaving this asset's empty: an asset made anew in place keeps it (and its
    /// storage) through `SetName(std::move(...))`.
    std::string TakeName() { return std::move(name_); }

    /// Faults in the designer data that field types can't show (a transition to a state that does
    /// not exist, say), one line each; `convoy validate` lists them with the asset's file.
    virtual std::vector<std::string> Problems() const { return {}; }

protected:
    Asset() = default;
    /// Refused with an error: an asset is released by its owner, never destroyed as a scene thing.
    void DestroyNow() override;

private:
    std::string name_;
};

}  // namespace engine
