/*
 * Validates the raw bytes of a Detour tile and returns the first problem found as text. CheckTile
 * goes from the outside in: header fields first, then the section layout computed from the
 * header's counts, then the polygons, detail meshes and search tree. The order is essential, since
 * each step reads memory or does arithmetic that the steps before it have shown to be within
 * bounds.
 */
#include "engine/navmesh/internal/TileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::navmesh {

namespace {

/// The tile's sections, laid out as Detour reads them.
struct TileLayout {
    std::size_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0, bvNodes = 0,
                offMeshLinks = 0, end = 0;
};

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
std::size_t Align4(std::size_t size) { return (size + 3) & ~std::size_t(3); }

// Section order and padding must mirror how Detour walks a tile, or every later offset is wrong.
// The counts must already be known not to be negative, as the casts to size_t would turn -1 into
// an enormous size.
TileLayout LayoutOf(const dtMeshHeader& h) {
    TileLayout layout;
    std::size_t at = Align4(sizeof(dtMeshHeader));
    auto section = [&at](std::size_t& start, std::size_t bytes) {
        start = at;
        at += Align4(bytes);
    };
    section(layout.verts, sizeof(float) * 3 * std::size_t(h.vertCount));
    section(layout.polys, sizeof(dtPoly) * std::size_t(h.polyCount));
    section(layout.links, sizeof(dtLink) * std::size_t(h.maxLinkCount));
    section(layout.detailMeshes, sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
    section(layout.detailVerts, sizeof(float) * 3 * std::size_t(h.detailVertCount));
    // Four bytes per detail triangle: three vertex indices and one byte of edge flags.
    section(layout.detailTris, 4 * std::size_t(h.detailTriCount));
    section(layout.bvNodes, sizeof(dtBVNode) * std::size_t(h.bvNodeCount));
    section(layout.offMeshLinks, sizeof(dtOffMeshConnection) * std::size_t(h.offMeshConCount));
    layout.end = at;
    return layout;
}

template <class T>
const T* At(const std::vector<std::uint8_t>& tile, std::size_t offset) {
    return reinterpret_cast<const T*>(tile.data() + offset);
}

std::string CheckPolygons(const std::vector<std::uint8_t>& tile, const dtMeshHeader& h, const TileLayout& layout) {
    const auto* polys = At<dtPoly>(tile, layout.polys);
    const auto* details = At<dtPolyDetail>(tile, layout.detailMeshes);
    const auto* tris = At<std::uint8_t>(tile, layout.detailTris);
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = polys[p];
        // The upper limit also keeps the loop below inside the fixed-size verts and neis arrays.
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return Log::Format("polygon {0} is not a ground polygon of 3 to 6 corners", p);
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount) return Log::Format("polygon {0} names vertex {1} of {2}", p, poly.verts[v], h.vertCount);
            const unsigned short neighbour = poly.neis[v];
            // Neighbours are stored one-based: 0 means no neighbour, and polygon 4 is written as
            // 5. A value equal to polyCount is therefore still valid. Values carrying DT_EXT_LINK
            // describe a tile border, not a polygon index.
            if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour > h.polyCount)
                return Log::Format("polygon {0} names neighbour {1} of {2}", p, neighbour - 1, h.polyCount);
        }
        const dtPolyDetail& detail = details[p];
        // Widening before the addition keeps a huge base from wrapping round to a small sum.
        if (std::size_t(detail.vertBase) + detail.vertCount > std::size_t(h.detailVertCount) ||
            std::size_t(detail.triBase) + detail.triCount > std::size_t(h.detailTriCount))
            return Log::Format("detail mesh of polygon {0} leaves its tables", p);
        for (unsigned t = 0; t < detail.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[(detail.triBase + t) * 4 + k] >= poly.vertCount + detail.vertCount)
                    return Log::Format("detail triangle {0} of polygon {1} names a missing vertex", t, p);
    }
    return {};
}

std::string CheckTree(const std::vector<std::uint8_t>& tile, const dtMeshHeader& h, const TileLayout& layout) {
    const auto* nodes = At<dtBVNode>(tile, layout.bvNodes);
    for (int n = 0; n < h.bvNodeCount; ++n) {
        // A leaf stores its polygon index here. An inner node stores the negated number of nodes
        // to skip when a query misses its box.
        const int index = nodes[n].i;
        const bool leafOk = index >= 0 && index < h.polyCount;
        // Node 3 with -4 jumps to 7, which is accepted when there are at least 7 nodes; landing
        // exactly on the count ends the traversal.
        const bool escapeOk = index < 0 && std::int64_t(n) - index <= h.bvNodeCount;
        if (!leafOk && !escapeOk) return Log::Format("search tree node {0} points outside the tile", n);
    }
    return {};
}

}  // namespace

std::string CheckTile(const std::vector<std::uint8_t>& tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return "shorter than a tile header";
    dtMeshHeader h;
    // Copied into a local header, so reading its fields does not depend on how the byte buffer is
    // aligned.
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return "not navigation data";
    if (h.version != DT_NAVMESH_VERSION) return Log::Format("tile version {0}, this build reads {1}", h.version, DT_NAVMESH_VERSION);
    if (h.polyCount < 0 || h.vertCount < 0 || h.maxLinkCount < 0 || h.detailVertCount < 0 || h.detailTriCount < 0 ||
        h.bvNodeCount < 0 || h.offMeshConCount < 0)
        return "negative counts in the tile header";
    for (float value : {h.bmin[0], h.bmin[1], h.bmin[2], h.bmax[0], h.bmax[1], h.bmax[2], h.bvQuantFactor})
        if (!std::isfinite(value)) return "the tile bounds are not finite numbers";
    if (h.offMeshConCount != 0) return "off-mesh links are not supported";
    // CheckPolygons indexes the detail meshes by polygon number and relies on this equality.
    if (h.detailMeshCount != h.polyCount) return "the tile needs one detail mesh per polygon";
    const TileLayout layout = LayoutOf(h);
    // Needed before the checks below, which read the sections in place. Extra bytes after the last
    // section are tolerated.
    if (layout.end > tile.size())
        return Log::Format("the tile header announces {0} bytes, the data has {1}", layout.end, tile.size());
    if (std::string problem = CheckPolygons(tile, h, layout); !problem.empty()) return problem;
    return CheckTree(tile, h, layout);
}

}  // namespace engine::navmesh
