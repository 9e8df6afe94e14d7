/*
 * Loads range fields from scene JSON into a component, then reads them back to check written
 * values, untouched defaults, instantiated copies and rejected input. `Scatter` registers its own
 * range and the one it inherits, the fixture splices field text into a one-object scene, and the
 * tests inspect either the loaded component or the loader's problem list.
 */
#include <gtest/gtest.h>

#include <string>

#include "brisk/helpers/RangeField.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"

namespace RangeFieldTestTypes {

/// A range declared on a base, registered on the derived type: the bridge reaches it through the base.
struct Spread : engine::Component {
    BriskKit::Range spread{1.0f, 2.0f};
};
struct Scatter : Spread {
    BriskKit::Range delay{0.0f, 0.5f};
};

}  // namespace RangeFieldTestTypes

ENGINE_REGISTER_TYPE(RangeFieldTestTypes::Scatter) {
    type.Base<engine::Component>();
    BriskKit::AddRangeField(type, "spread", &RangeFieldTestTypes::Spread::spread);
    BriskKit::AddRangeField(type, "delay", &RangeFieldTestTypes::Scatter::delay);
}

namespace {

using RangeFieldTestTypes::Scatter;

class RangeFieldTest : public ::testing::Test {
protected:
    engine::Simulation sim;

    // `fields` lands right after the type string, inside the component object, so it has to be
    // empty or start with a comma: `, "delay": [1]` continues the object with a second key.
    std::vector<std::string> Load(const std::string& fields) {
        const std::string scene = R"([{"id": "s", "components": [{"type": "RangeFieldTestTypes::Scatter")" +
                                  fields + "}]}]";
        return engine::LoadSceneFromText(*engine::SceneManager::CreateScene("Ranges"), scene, "Ranges.scene.json");
    }
    Scatter* Loaded() { return engine::SceneObject::Find("s")->GetComponent<Scatter>(); }
};

TEST_F(RangeFieldTest, ReadsMinMaxPairsKeepsDefaultsOfUnwrittenFieldsAndCopiesThem) {
    const auto problems = Load(R"(, "spread": [-3, 4.5])");
    ASSERT_TRUE(problems.empty()) << problems.front();
    Scatter* scatter = Loaded();
    EXPECT_EQ(scatter->spread.min, -3.0f);
    EXPECT_EQ(scatter->spread.max, 4.5f);
    EXPECT_EQ(scatter->delay.ToVector2(), (engine::Vector2{0.0f, 0.5f}));

    // Changed after the load, so a copy rebuilt from the scene text or the defaults would show 0
    // to 0.5 here instead of 0.25 to 0.75.
    scatter->delay = BriskKit::Range(0.25f, 0.75f);
    const engine::SceneObject* copy = engine::Instantiate(&scatter->sceneObject());
    const Scatter* copied = copy->GetComponent<Scatter>();
    EXPECT_EQ(copied->spread.ToVector2(), (engine::Vector2{-3.0f, 4.5f}));
    EXPECT_EQ(copied->delay.ToVector2(), (engine::Vector2{0.25f, 0.75f}));
}

TEST_F(RangeFieldTest, AValueThatIsNoPairIsAProblemNamingTheField) {
    // One value of the wrong kind and one array an element short; both must be reported.
    for (const std::string bad : {R"(, "delay": "wide")", R"(, "delay": [1])"}) {
        const auto problems = Load(bad);
        ASSERT_FALSE(problems.empty()) << bad;
        EXPECT_NE(problems.front().find("delay"), std::string::npos) << problems.front();
    }
}

}  // namespace
