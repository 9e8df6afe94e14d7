/*
 * Runs one set of checks over four components that copy a SkinnableColor onto an image, a text, or
 * the fill or outline of a rectangle. A TargetKind carries what differs between them: how to build
 * the object, how to read its colour and whether that colour is rounded to 8 bits. The fixture
 * owns one skin, MakeTarget wires an object to it, and the tests then change, disable, destroy or
 * release one side and look at the other. Most expectations pass through Shown, so that rounded
 * and unrounded kinds share the same test bodies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Color32.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/Text.h"
#include "tarvo-tools/menus/skins/SkinnableColorToImageColor.h"
#include "tarvo-tools/menus/skins/SkinnableColorToRectangleFillColor.h"
#include "tarvo-tools/menus/skins/SkinnableColorToRectangleOutlineColor.h"
#include "tarvo-tools/menus/skins/SkinnableColorToTextColor.h"

namespace SkinTesting {
namespace {

using namespace TarvoTools::Menus::Skins;

/// One skin target kind: builds an object with the target component and the kind wired to `skin`
/// (as content would: fields set before it is enabled), and reads the target's colour.
struct TargetKind {
    const char* name;
    std::function<engine::Behaviour*(engine::SceneObject&, SkinnableColor*)> attach;
    std::function<engine::Color(engine::SceneObject&)> colour;
    /// Rectangle shapes keep 8 bits per channel.
    bool eightBit;

    friend void PrintTo(const TargetKind& kind, std::ostream* out) { *out << kind.name; }
};

// Reads the main colour of a target. Make uses it unless it is given another reader, so Target
// needs a public `color`.
template <class Target>
engine::Color GraphicColour(engine::SceneObject& object) { return object.GetComponent<Target>()->color; }

engine::Color OutlineColour(engine::SceneObject& object) { return object.GetComponent<engine::Rectangle>()->outlineColor; }

// Builds the TargetKind for one pair of component types. The lambda captures nothing, because Kind
// and Target are fixed by the template arguments.
template <class Kind, class Target>
TargetKind Make(const char* name, bool eightBit, engine::Color (*colour)(engine::SceneObject&) = GraphicColour<Target>) {
    return {name,
            [](engine::SceneObject& object, SkinnableColor* skin) -> engine::Behaviour* {
                // The target is added before the kind. The missing-component test relies on this
                // order when it picks the target by index.
                auto* target = object.AddComponent<Target>();
                auto* kind = object.AddComponent<Kind>();
                kind->skinnableObject = skin;
                kind->toObject = target;
                return kind;
            },
            colour, eightBit};
}

class SkinnableColorTargetTest : public ::testing::TestWithParam<TargetKind> {
protected:
    engine::Behaviour* MakeTarget(const std::string& name) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        // Keeps the object inactive while attach adds components and fills their fields, so the
        // kind already has its skin and target when it is enabled. Activated earlier, it would
        // start with both unset.
        object->SetActive(false);
        engine::Behaviour* kind = GetParam().attach(*object, skin.get());
        object->SetActive(true);
        return kind;
    }
    engine::Color ColourOf(const engine::Behaviour& kind) const { return GetParam().colour(kind.sceneObject()); }
    // Gives the colour a target should report for `value`. For 8-bit kinds it makes the same round
    // trip as the shape: 0.5 x 255 = 127.5 has no exact step, so comparing with the raw value
    // would fail.
    engine::Color Shown(engine::Color value) const {
        return GetParam().eightBit ? engine::Color32::FromColor(value).ToColor() : value;
    }

    // Declared before `skin`, so it is constructed first and destroyed after it.
    engine::Simulation sim;
    std::unique_ptr<SkinnableColor> skin = [] {
        auto made = std::make_unique<SkinnableColor>();
        // Written straight to the field, as nobody listens yet. At 255 steps, 0.3, 0.5 and 0.7
        // give 76.5, 127.5 and 178.5, so rounding touches all three channels.
        made->value = engine::Color(0.3f, 0.5f, 0.7f, 1.0f);
        return made;
    }();
};

TEST_P(SkinnableColorTargetTest, TakesTheSkinColourWhenEnabledAndEveryNewOneAtOnce) {
    engine::Behaviour* first = MakeTarget("First");
    engine::Behaviour* second = MakeTarget("Second");
    EXPECT_EQ(ColourOf(*first), Shown(skin->Value()));
    const engine::Color red(1.0f, 0.2f, 0.1f, 0.6f);
    // No frame runs between this and the reads below, so the new colour has to arrive within the
    // call itself, and at both listeners.
    skin->Set(red);
    EXPECT_EQ(ColourOf(*first), Shown(red)) << "in the same frame";
    EXPECT_EQ(ColourOf(*second), Shown(red));
    if (GetParam().eightBit) {
        // Proves that the rounding in Shown is really needed: the 0.1 channel becomes 25.5 steps
        // and cannot be stored exactly.
        EXPECT_NE(ColourOf(*first), red) << "stored as 8-bit channels";
    }
}

TEST(SkinnableColorRectangle, FillAndOutlineKindsDriveTheirOwnColour) {
    // Outlives the two skins, since locals are destroyed in reverse order. The object would
    // therefore still be there when they go, which is why it is deactivated at the end.
    engine::Simulation sim;
    SkinnableColor fill, outline;
    // Channels of 0 and 1 map exactly to 0 and 255, so this test can compare without Shown.
    fill.value = engine::Color(1, 0, 0, 1);
    outline.value = engine::Color(0, 0, 1, 1);
    engine::SceneObject* object = engine::SceneObject::CreateUI("Badge");
    object->SetActive(false);
    auto* shape = object->AddComponent<engine::Rectangle>();
    auto* fillKind = object->AddComponent<SkinnableColorToRectangleFillColor>();
    fillKind->skinnableObject = &fill;
    fillKind->toObject = shape;
    auto* outlineKind = object->AddComponent<SkinnableColorToRectangleOutlineColor>();
    outlineKind->skinnableObject = &outline;
    outlineKind->toObject = shape;
    object->SetActive(true);
    EXPECT_EQ(shape->color, fill.value);
    EXPECT_EQ(shape->outlineColor, outline.value);
    outline.Set(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(shape->color, fill.value) << "the outline skin leaves the fill alone";
    EXPECT_EQ(shape->outlineColor, engine::Color(0, 1, 0, 1));
    object->SetActive(false);  // the kinds unsubscribe before the local skins go
}

TEST_P(SkinnableColorTargetTest, ADisabledTargetKeepsNoSubscriptionAndCatchesUpWhenEnabled) {
    engine::Behaviour* target = MakeTarget("Target");
    const engine::Color before = ColourOf(*target);
    target->SetEnabled(false);
    // Checked without running a frame: disabling must drop the listener at once.
    EXPECT_EQ(skin->OnValueChanged.ListenerCount(), 0u);
    skin->Set(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(ColourOf(*target), before);
    // Enabling reads the skin's current value again, which is the only way to learn of a change
    // made while unsubscribed.
    target->SetEnabled(true);
    EXPECT_EQ(ColourOf(*target), Shown(engine::Color(0, 1, 0, 1)));
}

TEST_P(SkinnableColorTargetTest, ADestroyedTargetIsNeverCalledAgain) {
    engine::Behaviour* target = MakeTarget("Target");
    engine::Object::Destroy(&target->sceneObject());
    // Destroy is completed by the frame that follows, so the listener count is read only after it.
    sim.RunFrames(1);
    EXPECT_EQ(skin->OnValueChanged.ListenerCount(), 0u);
    engine::LogCapture log;
    skin->Set(engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(log.entries().empty());
}

TEST_P(SkinnableColorTargetTest, AMissingTargetComponentIsReportedNotTouched) {
    engine::Behaviour* target = MakeTarget("Badge");
    engine::LogCapture log;
    // The kind itself stays enabled and subscribed, so the next Set still reaches it and finds its
    // target gone.
    engine::Object::DestroyImmediate(target->sceneObject().GetComponentAt(1));  // the coloured component
    skin->Set(engine::Color(0, 0, 1, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "on \"Badge\": no toObject to apply the skin to"), 1u);
}

TEST_P(SkinnableColorTargetTest, ASkinReleasedBeforeItsTargetsLeavesThemSafe) {
    engine::Behaviour* target = MakeTarget("Target");
    // Saved now, because the skin can no longer be asked for its value after the reset.
    const engine::Color shown = ColourOf(*target);
    skin.reset();
    engine::LogCapture log;
    // Turning the kind off and on takes it through both its unsubscribe and its subscribe path
    // with the skin already gone.
    target->SetEnabled(false);
    target->SetEnabled(true);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(ColourOf(*target), shown) << "keeps the last skin colour";
}

// The outline row must pass OutlineColour, as the default reader would return the fill. The names
// become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, SkinnableColorTargetTest,
                         ::testing::Values(Make<SkinnableColorToImageColor, engine::Image>("Image", false),
                                           Make<SkinnableColorToTextColor, engine::Text>("Text", false),
                                           Make<SkinnableColorToRectangleFillColor, engine::Rectangle>("RectangleFill", true),
                                           Make<SkinnableColorToRectangleOutlineColor, engine::Rectangle>("RectangleOutline", true,
                                                                                          OutlineColour)),
                         [](const ::testing::TestParamInfo<TargetKind>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace SkinTesting
