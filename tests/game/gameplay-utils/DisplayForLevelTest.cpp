/*
 * Checks that a component switches its object on or off when it wakes, depending on whether the
 * player's level lies in a range. A subclass takes the level from a static value, which the test
 * sets before it builds the object.
 */
#include <optional>
#include <string>

#include "SceneryFixture.h"
#include "gameplay-utils/DisplayForLevel.h"

namespace Utils::testing {
namespace {

/// Reads the player's level from the test instead of the game's progress.
class DisplayForPlayerLevel : public DisplayForLevel {
public:
    // Static, so a test can set the level before the component that will read it exists.
    inline static std::optional<int> playerLevel;

protected:
    std::optional<int> PlayerLevel() const override { return playerLevel; }
};

struct LevelCase {
    int playerLevel;
    BriskKit::Range levelRange;
    bool shown;
};

class DisplayForLevelTest : public SceneryFixture, public ::testing::WithParamInterface<LevelCase> {
protected:
    // Clears the shared level so that a test which expects none does not inherit one from an
    // earlier case.
    ~DisplayForLevelTest() override { DisplayForPlayerLevel::playerLevel.reset(); }

    /// An object whose component is set up before it wakes, as content would do it.
    static engine::SceneObject* Decoration(const BriskKit::Range& levelRange) {
        engine::SceneObject* object = engine::SceneObject::Create("Decoration");
        object->SetActive(false);
        object->AddComponent<DisplayForPlayerLevel>()->levelRange = levelRange;
        object->SetActive(true);
        return object;
    }
};

TEST_P(DisplayForLevelTest, ShownOnlyOnTheLevelsOfItsRange) {
    DisplayForPlayerLevel::playerLevel = GetParam().playerLevel;
    const engine::SceneObject* object = Decoration(GetParam().levelRange);
    EXPECT_EQ(object->activeSelf(), GetParam().shown)
        << "level " << GetParam().playerLevel << " with range " << GetParam().levelRange.ToString();
}

// Both ends belong to the range: with 2 to 4, levels 2 and 4 are shown while 1 and 5 are hidden. A
// default range shows level 0 but not 1.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayForLevelTest,
                         ::testing::Values(LevelCase{1, {2, 4}, false}, LevelCase{2, {2, 4}, true},
                                           LevelCase{3, {2, 4}, true}, LevelCase{4, {2, 4}, true},
                                           LevelCase{5, {2, 4}, false}, LevelCase{0, {}, true},
                                           LevelCase{1, {}, false}),
                         [](const ::testing::TestParamInfo<LevelCase>& tested) {
                             return "Case" + std::to_string(tested.index);
                         });

// Not a parameterised test, so GetParam() must not be called here.
TEST_F(DisplayForLevelTest, WithoutAGameTheObjectStaysAsItIs) { EXPECT_TRUE(Decoration({2, 4})->activeSelf()); }

}  // namespace
}  // namespace Utils::testing
