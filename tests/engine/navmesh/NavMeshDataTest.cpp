/*
 * Bakes a small tile, loads it into NavMeshData and checks nearest-point queries, the round trip
 * through stored text and the refusal of damaged input. The fixture keeps both the raw tile and
 * the loaded mesh, so queries use the mesh while the damage test alters copies of the bytes.
 * Refusals are checked by their wording, through Problems() for tiles and through the log for
 * text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "NavMeshTestSupport.h"
#include "engine/core/Log.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshData.h"

using namespace engine;
using namespace engine::navmeshtest;

namespace {

/// Ground of 10 × 10 units from the origin, with a raised 2 × 2 "Jump" step in one corner.
class NavMeshDataTest : public ::testing::Test {
protected:
    // The ground covers 0 to 10 in x and z with area 0; the pad covers x 20 to 24 and z 0 to 4 at
    // the same height with area 2. A failed ASSERT here keeps the test body from running on an
    // empty mesh.
    void SetUp() override {
        navmesh::BakeGeometry geometry;
        AddGround(geometry, 0, 0, 10, 10, 0);
        AddGround(geometry, 20, 0, 24, 4, 0, 2);  // a separate "Jump" pad
        tile = Bake(geometry);
        ASSERT_FALSE(tile.empty());
        ASSERT_TRUE(data.SetTile(tile));
    }

    std::vector<std::uint8_t> tile;
    NavMeshData data;
};

TEST_F(NavMeshDataTest, FindsTheNearestPointWithinTheDistance) {
    NavMeshDataHit hit;
    ASSERT_TRUE(data.FindNearest(Vector3(5, 0.8f, 5), 1, NavMesh::AllAreas, hit));
    EXPECT_NEAR(hit.point.x, 5, 1e-3);
    EXPECT_NEAR(hit.point.z, 5, 1e-3);
    EXPECT_NEAR(hit.point.y, 0, 0.15);  // within one voxel height of the floor
    EXPECT_NEAR(hit.distance, 0.8f - hit.point.y, 1e-3);
    EXPECT_EQ(hit.area, 0);
}

// The ground starts at x = 0 but the mesh only near 0.5, so a query from -0.5 has to reach about 1
// unit; a reach of 0.5 finds nothing.
TEST_F(NavMeshDataTest, EdgesAreErodedByTheAgentRadius) {
    NavMeshDataHit hit;
    ASSERT_TRUE(data.FindNearest(Vector3(-0.5f, 0, 5), 2, NavMesh::AllAreas, hit));
    EXPECT_NEAR(hit.point.x, 0.5f, 0.2f);  // default agent radius 0.5, within a voxel
    EXPECT_NEAR(hit.distance, hit.point.x + 0.5f, 0.15f);
    EXPECT_FALSE(data.FindNearest(Vector3(-0.5f, 0, 5), 0.5f, NavMesh::AllAreas, hit));
}

TEST_F(NavMeshDataTest, OnlyAllowedAreasAreFound) {
    // The mask has one bit per area. From x = 19 the eroded pad begins about 1.5 away and the
    // ground ends about 9.5 away, so the mask, not the distance, decides which answers.
    const Vector3 nearPad(19, 0, 2);
    NavMeshDataHit hit;
    ASSERT_TRUE(data.FindNearest(nearPad, 3, 1 << 2, hit));
    EXPECT_EQ(hit.area, 2);
    ASSERT_TRUE(data.FindNearest(nearPad, 10, 1 << 0, hit));  // the walkable ground is farther
    EXPECT_EQ(hit.area, 0);
    EXPECT_GT(hit.distance, 8);
    EXPECT_FALSE(data.FindNearest(nearPad, 10, 1 << 3, hit));
    EXPECT_FALSE(data.FindNearest(nearPad, 10, 0, hit));
}

// NaN and infinity both pass a plain "less than zero" check, so they need a refusal of their own.
TEST_F(NavMeshDataTest, RefusesNonsenseDistances) {
    NavMeshDataHit hit;
    for (float distance : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(data.FindNearest(Vector3(5, 0, 5), distance, NavMesh::AllAreas, hit)) << distance;
}

TEST_F(NavMeshDataTest, StoredTextLoadsToTheSameMesh) {
    NavMeshData copy;
    copy.SetData(data.data());
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(copy.Problems().empty());
    EXPECT_EQ(copy.polygonCount(), data.polygonCount());
    EXPECT_EQ(copy.localBounds(), data.localBounds());
    EXPECT_EQ(copy.data(), data.data());
    NavMeshDataHit a, b;
    ASSERT_TRUE(data.FindNearest(Vector3(3, 1, 7), 2, NavMesh::AllAreas, a));
    ASSERT_TRUE(copy.FindNearest(Vector3(3, 1, 7), 2, NavMesh::AllAreas, b));
    EXPECT_EQ(a.point, b.point);
}

/// Damages a copy of the baked tile and expects it refused with the reason, never a crash.
struct Damage {
    // `what` labels a failure, `reason` is a piece of the expected problem text, and `apply`
    // changes the tile in place.
    const char* what;
    const char* reason;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

// Tile layout of Detour format 7: a 100-byte header of 32-bit fields, then the vertices (3 floats
// each), then 32-byte polygons whose corner indices start at byte 4 and neighbours at byte 16.
constexpr std::size_t kHeaderBytes = 100;
// Values are field numbers, not bytes: PolyCount at 6 starts at byte 24.
enum HeaderField { Magic = 0, Version = 1, PolyCount = 6, VertCount = 7, BoundsMinX = 18 };
constexpr std::int32_t kNaNBits = 0x7fc00000;

// Fields are copied with memcpy because the tile is a plain byte array, and this also lets NaN
// bits be written into a float field.
void SetHeader(std::vector<std::uint8_t>& tile, HeaderField field, std::int32_t value) {
    std::memcpy(tile.data() + 4 * field, &value, sizeof value);
}
std::int32_t Header(const std::vector<std::uint8_t>& tile, HeaderField field) {
    std::int32_t value;
    std::memcpy(&value, tile.data() + 4 * field, sizeof value);
    return value;
}
// The polygons' start depends on the vertex count in the header, so that count must still be
// intact: 10 vertices put them at byte 100 + 120 = 220.
void SetFirstPolygonShort(std::vector<std::uint8_t>& tile, std::size_t offset, std::uint16_t value) {
    const std::size_t polygons = kHeaderBytes + 12 * std::size_t(Header(tile, VertCount));
    std::memcpy(tile.data() + polygons + offset, &value, sizeof value);
}

// The huge count, 1 << 30 vertices of 12 bytes, would wrap to 0 in 32-bit arithmetic. The bad
// neighbour 0x7ff0 keeps the top bit clear, since Detour uses that bit to mark links to other
// tiles.
TEST_F(NavMeshDataTest, DamagedTilesAreRefusedWithTheReason) {
    const Damage damages[] = {
        {"truncated", "announces", [](auto& t) { t.resize(t.size() - 8); }},
        {"too short", "shorter than a tile header", [](auto& t) { t.resize(10); }},
        {"bad magic", "not navigation data", [](auto& t) { SetHeader(t, Magic, 0); }},
        {"bad version", "tile version", [](auto& t) { SetHeader(t, Version, 99); }},
        {"negative count", "negative counts", [](auto& t) { SetHeader(t, PolyCount, -1); }},
        {"bounds not a number", "not finite", [](auto& t) { SetHeader(t, BoundsMinX, kNaNBits); }},
        {"huge count", "announces", [](auto& t) { SetHeader(t, VertCount, 1 << 30); }},
        {"vertex index", "names vertex", [](auto& t) { SetFirstPolygonShort(t, 4, 0xfff0); }},
        {"neighbour index", "names neighbour", [](auto& t) { SetFirstPolygonShort(t, 16, 0x7ff0); }},
    };
    // Each case starts from a fresh copy and a fresh target, so damage and problems do not add up.
    for (const Damage& damage : damages) {
        std::vector<std::uint8_t> damaged = tile;
        damage.apply(damaged);
        NavMeshData target;
        EXPECT_FALSE(target.SetTile(damaged)) << damage.what;
        EXPECT_TRUE(target.empty()) << damage.what;
        ASSERT_EQ(target.Problems().size(), 1u) << damage.what;
        EXPECT_NE(target.Problems()[0].find(damage.reason), std::string::npos) << target.Problems()[0];
    }
}

// The capture must exist before SetData logs, and the name must be set first because the message
// quotes it.
TEST(NavMeshDataText, BadTextIsReportedAndLeavesNoMesh) {
    LogCapture log;
    NavMeshData data;
    data.SetName("chunk");
    data.SetData("not base64!");
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "NavMeshData \"chunk\": stored data refused: data is not base64 text"), 1u);
    // "AAAA" is valid Base64 for three zero bytes, so it passes the text check and fails on length
    // instead.
    data.SetData("AAAA");
    EXPECT_EQ(log.Count(LogLevel::Error, "shorter than a tile header"), 1u);
    NavMeshDataHit hit;
    EXPECT_FALSE(data.FindNearest(Vector3::zero(), 100, -1, hit));
}

}  // namespace
