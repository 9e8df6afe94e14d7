// The decor strip: pieces laid end to end along +z, added ahead of the followed object and
// removed behind it.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "../convoys/GameContent.h"
#include "TrackTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "track/Decor.h"

namespace {

using engine::Vector3;

/// A decor piece whose start point sits at `start` and end point at `end` in the piece.
std::string PieceTemplate(const std::string& name, const std::string& start, const std::string& end) {
    return R"({"id": "piece", "name": ")" + name + R"(",
      "components": [{"type": "Decors::Chunk", "startPoint": {"ref": "start"}, "endPoint": {"ref": "end"}}],
      "children": [{"id": "start", "transform": {"position": )" + start + R"(}},
                   {"id": "end", "transform": {"position": )" + end + R"(}}]})";
}

/// A decor root following a target at the origin, choosing between a 30-unit piece (its start point
/// off its pivot) and a 50-unit one.
class DecorTest : public ::testing::Test {
protected:
    DecorTest() {
        content.WriteTemplate("decor/short", PieceTemplate("Short", "[3, 1, -5]", "[3, 1, 25]"));
        content.WriteTemplate("decor/long", PieceTemplate("Long", "[0, 0, 0]", "[0, 0, 50]"));
        target = &engine::SceneObject::Create("Convoy")->transform();
        decor = MakeDecor();
    }

    /// A strip choosing between both pieces, following `target`.
    Decors::Decor* MakeDecor() const {
        Decors::Decor* made = engine::SceneObject::Create("Decor")->AddComponent<Decors::Decor>();
        made->target = target;
        made->chunks = {engine::Templates::Load("decor/short"), engine::Templates::Load("decor/long")};
        return made;
    }

    /// Every live piece is a child of the decor, and each starts where the one before it ends.
    void ExpectContiguous() const {
        const std::vector<engine::Ref<Decors::Chunk>>& pieces = decor->instanciatedChunks;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_TRUE(pieces[i]) << "piece " << i;
            EXPECT_EQ(pieces[i]->transform().parent(), &decor->transform());
            if (i > 0)
                TrackTesting::ExpectNear(pieces[i]->StartPoint()->position(), pieces[i - 1]->EndPoint()->position(), 1e-4f);
        }
    }

    float FirstStartZ() const { return decor->instanciatedChunks.front()->StartPoint()->position().z; }
    float EndZ(std::size_t i) const { return decor->instanciatedChunks[i]->EndPoint()->position().z; }
    float LastEndZ() const { return EndZ(decor->instanciatedChunks.size() - 1); }

    engine::Simulation sim;
    ConvoyTesting::GameContent content;
    engine::Transform* target = nullptr;
    Decors::Decor* decor = nullptr;
};

TEST_F(DecorTest, FirstFrameFillsFromBehindTheTargetToAheadOfIt) {
    sim.RunFrames(1);
    ASSERT_FALSE(decor->instanciatedChunks.empty());
    EXPECT_NEAR(FirstStartZ(), -100.0f, 1e-4f);
    EXPECT_NEAR(decor->instanciatedChunks.front()->StartPoint()->position().x, 0.0f, 1e-4f);
    ExpectContiguous();
    EXPECT_GE(LastEndZ(), 100.0f);
    // No piece more than needed.
    ASSERT_GE(decor->instanciatedChunks.size(), 2u);
    EXPECT_LT(EndZ(decor->instanciatedChunks.size() - 2), 100.0f);
}

TEST_F(DecorTest, MovingAheadRemovesPiecesLeftBehindAndAddsNewOnes) {
    sim.RunFrames(1);
    std::vector<engine::Ref<Decors::Chunk>> behind;
    for (const engine::Ref<Decors::Chunk>& piece : decor->instanciatedChunks)
        if (piece->EndPoint()->position().z < 150.0f) behind.push_back(piece);

    target->SetPosition({0.0f, 0.0f, 250.0f});
    sim.RunFrames(1);
    for (const engine::Ref<Decors::Chunk>& piece : behind) {
        ASSERT_TRUE(piece) << "removed pieces are kept for reuse";
        // Either switched off behind, or already reused ahead.
        EXPECT_TRUE(!piece->sceneObject().activeSelf() || piece->EndPoint()->position().z >= 150.0f)
            << "a piece ending before z 150 is no longer part of the strip";
    }
    ASSERT_FALSE(decor->instanciatedChunks.empty());
    EXPECT_GE(EndZ(0), 150.0f);
    ExpectContiguous();
    EXPECT_GE(LastEndZ(), 350.0f);
}

TEST_F(DecorTest, ARunningStripMakesNoNewPiecesAfterItsStart) {
    sim.RunFrames(1);
    const std::size_t made = decor->transform().childCount();  // live pieces and switched-off spares
    std::set<std::pair<std::uint32_t, std::uint32_t>> piecesSeen;  // handle slot and generation
    for (int step = 1; step < 60; ++step) {
        target->SetPosition({0.0f, 0.0f, 100.0f * static_cast<float>(step)});
        sim.RunFrames(1);
        ExpectContiguous();
        for (const engine::Ref<Decors::Chunk>& piece : decor->instanciatedChunks) {
            EXPECT_TRUE(piece->sceneObject().activeSelf());
            piecesSeen.insert({piece->handle().index, piece->handle().generation});
        }
    }
    // 60 strips' worth of pieces, all of them copies made at the start: without reuse there would
    // be well over a hundred different pieces.
    EXPECT_EQ(decor->transform().childCount(), made);
    EXPECT_LE(piecesSeen.size(), made);
}

TEST_F(DecorTest, APiecePlacedBeforeTheStripStartedIsDestroyedBehindNotKept) {
    // A piece the designer laid by hand: its template is unknown, so it cannot be reused as one.
    engine::SceneObject* laid = engine::Instantiate(engine::Templates::Load("decor/long"), Vector3(0, 0, -120),
                                                    engine::Quaternion::identity(), &decor->transform());
    ASSERT_NE(laid, nullptr);
    const engine::Ref<engine::SceneObject> laidRef(laid);
    decor->instanciatedChunks = {engine::Ref<Decors::Chunk>(laid->GetComponent<Decors::Chunk>())};
    sim.RunFrames(1);
    target->SetPosition({0.0f, 0.0f, 300.0f});
    sim.RunFrames(2);
    EXPECT_FALSE(laidRef) << "destroyed once left behind";
    ExpectContiguous();
}

TEST_F(DecorTest, PiecesAreDrawnFromEveryTemplate) {
    int shortPieces = 0, longPieces = 0;
    for (int step = 0; step < 40; ++step) {
        target->SetPosition({0.0f, 0.0f, 100.0f * static_cast<float>(step)});
        sim.RunFrames(1);
        const std::string& name = decor->instanciatedChunks.back()->name();
        (name == "Short(Clone)" ? shortPieces : longPieces) += 1;
    }
    EXPECT_GT(shortPieces, 5);
    EXPECT_GT(longPieces, 5);
}

TEST_F(DecorTest, JumpFarAheadStartsTheStripAgainBehindTheTarget) {
    sim.RunFrames(1);
    target->SetPosition({0.0f, 0.0f, 5000.0f});
    sim.RunFrames(1);
    EXPECT_NEAR(FirstStartZ(), 4900.0f, 1e-2f);
    EXPECT_GE(LastEndZ(), 5100.0f);
    EXPECT_LT(decor->instanciatedChunks.size(), 10u);
}

TEST_F(DecorTest, AStripThatCannotReachAheadStopsAndSaysSoOnce) {
    // Far down the track a piece's length is lost to float rounding; a window too long for the
    // pieces would need more of them than a strip may hold. Either way each frame ends, bounded.
    struct Case {
        const char* name;
        float targetZ;
        float deltaAdd;
        const char* why;
    };
    for (const Case& c : {Case{"far", 2147483647.0f, 100.0f, "a piece placed there does not reach further along z"},
                          Case{"long window", 0.0f, 1.0e9f, "it already holds the most pieces a strip may"}}) {
        SCOPED_TRACE(c.name);
        engine::Object::DestroyImmediate(&decor->sceneObject());
        decor = MakeDecor();
        target->SetPosition({0.0f, 0.0f, c.targetZ});
        decor->deltaAdd = c.deltaAdd;
        engine::LogCapture log;
        sim.RunFrames(3);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "the strip stops short"), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.why), 1u);
        EXPECT_LE(decor->instanciatedChunks.size(), 256u);
        EXPECT_LE(decor->transform().childCount(), 2u * 256u);
    }
}

TEST_F(DecorTest, AQuitAskedForStopsTheFillingWithinItsFrame) {
    // A window this long takes the strip up to its most pieces in one frame; a run asked to quit (a
    // signal) must not spend its last frame on them.
    decor->deltaAdd = 1.0e9f;
    engine::Application::Quit();
    sim.RunFrames(1);
    EXPECT_TRUE(decor->instanciatedChunks.empty());
    EXPECT_LE(decor->transform().childCount(), 2u) << "spares beyond one a template";
}

struct BadDecorCase {
    const char* name;
    const char* piece;  ///< Template text, or nullptr for no templates at all.
    const char* message;
};

class BadDecorTest : public DecorTest, public ::testing::WithParamInterface<BadDecorCase> {};

TEST_P(BadDecorTest, IsReportedAndAddsNothing) {
    if (GetParam().piece) {
        content.WriteTemplate("decor/bad", GetParam().piece);
        decor->chunks = {engine::Templates::Load("decor/bad")};
    } else {
        decor->chunks.clear();
    }
    engine::LogCapture log;
    sim.RunFrames(2);
    EXPECT_GE(log.Count(engine::LogLevel::Error, GetParam().message), 1u);
    EXPECT_TRUE(decor->instanciatedChunks.empty());
    EXPECT_EQ(decor->transform().childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Content, BadDecorTest,
    ::testing::Values(
        BadDecorCase{"NoTemplates", nullptr, "Decor \"Decor\": no chunk templates to choose from"},
        BadDecorCase{"NoEndPoint", R"({"id": "p", "components": [{"type": "Decors::Chunk", "startPoint": {"ref": "p"}}]})",
                     "unable to add chunk \"decor/bad\": it has no start or end point"},
        BadDecorCase{"ZeroLength", R"({"id": "p", "components": [{"type": "Decors::Chunk", "startPoint": {"ref": "p"},
                         "endPoint": {"ref": "p"}}]})",
                     "unable to add chunk \"decor/bad\": its end point is not further along z than its start"}),
    [](const ::testing::TestParamInfo<BadDecorCase>& tested) { return std::string(tested.param.name); });

TEST_F(DecorTest, MissingTargetIsReported) {
    decor->target = nullptr;
    engine::LogCapture log;
    sim.RunFrames(1);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Decor \"Decor\": no target to follow"), 1u);
    EXPECT_TRUE(decor->instanciatedChunks.empty());
}

}  // namespace
