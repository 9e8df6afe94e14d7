#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The closest navigation point found inside one surface's data, in that data's local space.
struct NavMeshDataHit {
    Vector3 point;
    float distance = 0;
    int area = 0;
};

/// Baked navigation polygons of one surface, in the surface's own local space, so they can sit next
/// to a template and follow every copy of it. Baking fills it; a stored asset
/// (`{"type": "engine::NavMeshData", "data": "<base64>"}`) is read instead of baking again.
class NavMeshData final : public Asset {
public:
    NavMeshData();
    ~NavMeshData() override;

    /// Takes one baked tile. Bytes that are not a tile this build reads safely leave the data empty,
    /// and the reason is kept for `Problems()`; returns whether the tile was taken.
    bool SetTile(std::vector<std::uint8_t> tile);
    /// The stored form of the tile (base64), as content writes it; empty when there is no tile.
    const std::string& data() const { return data_; }
    /// Reads the stored form; bad text leaves the data empty and logs an error naming the asset.
    void SetData(std::string data);

    bool empty() const { return detour_ == nullptr; }
    /// Box the tile covers (every polygon lies inside), in local space; zero size when empty.
    Bounds localBounds() const { return localBounds_; }
    /// Number of navigation polygons.
    int polygonCount() const;

    /// The point of an allowed area (`areaMask` bit per area index) nearest to `localPoint`, no
    /// farther than `maxDistance`; false when there is none. Does not allocate.
    bool FindNearest(const Vector3& localPoint, float maxDistance, int areaMask, NavMeshDataHit& hit) const;

    std::vector<std::string> Problems() const override;

private:
    /// Checks the tile and hands Detour a copy; `data_` is left to the caller.
    bool TakeTile(const std::vector<std::uint8_t>& tile);

    struct Detour;
    std::unique_ptr<Detour> detour_;
    std::string data_;
    std::string problem_;
    Bounds localBounds_;
};

}  // namespace engine
