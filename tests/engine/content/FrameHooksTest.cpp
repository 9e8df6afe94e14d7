// Which frame hooks a registered component type overrides, and the lifecycle lists that follow from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "engine/content/TypeRegistry.h"

namespace engine::hooktest {

using coretest::Journal;

/// A data holder: overrides none of the frame hooks.
struct Quiet : Behaviour {
    // Types derived from Quiet inherit this method, so their journal lines also read
    // "Quiet:OnEnable". OnEnable is not part of the hook set: Quiet is expected to have an empty
    // one.
    void OnEnable() override { Journal().push_back("Quiet:OnEnable"); }
};
/// Adds `Start` and `Update` to a type without hooks.
struct Ticking : Quiet {
    void Start() override { Journal().push_back("Ticking:Start"); }
    void Update() override { Journal().push_back("Ticking:Update"); }
};
/// Inherits its hooks without declaring them again.
struct TickingAgain : Ticking {};
struct LateOnly : Behaviour {
    void LateUpdate() override { Journal().push_back("LateOnly:LateUpdate"); }
};
struct StartOnly : Behaviour {
    void Start() override { Journal().push_back("StartOnly:Start"); }
};
struct FixedOnly : Behaviour {
    void FixedUpdate() override { Journal().push_back("FixedOnly:FixedUpdate"); }
};
/// Never registered: declared only in code, like a test's own component.
struct Unlisted : Quiet {
    void Update() override { Journal().push_back("Unlisted:Update"); }
};

}  // namespace engine::hooktest

// Each registration names the direct base, giving the chain TickingAgain, Ticking, Quiet,
// Behaviour. Unlisted has no line here, and UnregisteredTypeGetsEveryHook depends on that.
ENGINE_REGISTER_TYPE(engine::hooktest::Quiet) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(engine::hooktest::Ticking) { type.Base<engine::hooktest::Quiet>(); }
ENGINE_REGISTER_TYPE(engine::hooktest::TickingAgain) { type.Base<engine::hooktest::Ticking>(); }
ENGINE_REGISTER_TYPE(engine::hooktest::LateOnly) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(engine::hooktest::StartOnly) { type.Base<engine::Behaviour>(); }
ENGINE_REGISTER_TYPE(engine::hooktest::FixedOnly) { type.Base<engine::Behaviour>(); }

namespace engine::hooktest {
namespace {

using Lines = std::vector<std::string>;

class FrameHooks : public coretest::CoreTest {
protected:
    /// Core's frame with a physics step after it.
    static void FrameAndStep() {
        // The frame runs before the step, so a FixedUpdate line lands in the journal after the
        // LateUpdate line of the same call.
        Frame();
        Lifecycle::RunFixedUpdates();
    }

    /// Sizes of the Update, FixedUpdate and LateUpdate lists.
    static std::vector<std::size_t> ListSizes() {
        // The order is fixed as Update, FixedUpdate, LateUpdate; {0, 1, 1} therefore means nothing
        // to update, one fixed and one late component.
        return {Lifecycle::listSize(FrameHook::Update), Lifecycle::listSize(FrameHook::FixedUpdate),
                Lifecycle::listSize(FrameHook::LateUpdate)};
    }
};

FrameHookSet Set(std::initializer_list<FrameHook> hooks) {
    FrameHookSet set;
    // With returns the enlarged set, so its result has to be assigned back; an empty list leaves
    // the set empty.
    for (FrameHook hook : hooks) set = set.With(hook);
    return set;
}

TEST_F(FrameHooks, RegistrationRecordsTheHooksEachTypeOverridesItselfOrThroughItsBases) {
    struct Case {
        const TypeInfo* type;
        FrameHookSet hooks;
    };
    const Case cases[] = {
        {TypeRegistry::Of<Quiet>(), {}},
        {TypeRegistry::Of<Ticking>(), Set({FrameHook::Start, FrameHook::Update})},
        {TypeRegistry::Of<TickingAgain>(), Set({FrameHook::Start, FrameHook::Update})},
        {TypeRegistry::Of<LateOnly>(), Set({FrameHook::LateUpdate})},
        {TypeRegistry::Of<StartOnly>(), Set({FrameHook::Start})},
        {TypeRegistry::Of<FixedOnly>(), Set({FrameHook::FixedUpdate})},
        {TypeRegistry::Of<Transform>(), {}},
    };
    for (const Case& c : cases) {
        // Stops the test before a null type is dereferenced on the next line.
        ASSERT_NE(c.type, nullptr);
        EXPECT_TRUE(c.type->frameHooks() == c.hooks) << c.type->name();
    }
}

TEST_F(FrameHooks, SubclassAddingUpdateToAHooklessTypeStartsAndUpdates) {
    auto* o = SceneObject::Create("O");
    o->AddComponent<Quiet>();
    o->AddComponent<Ticking>();
    o->AddComponent<TickingAgain>();
    Frame();
    Frame();
    // The three OnEnable lines come from adding the components. The first frame runs both Starts
    // before either Update, then the second frame adds two more Updates: 3 + 2 + 2 + 2 lines.
    // TickingAgain writes as "Ticking" because it runs the inherited methods.
    EXPECT_EQ(Journal(), (Lines{"Quiet:OnEnable", "Quiet:OnEnable", "Quiet:OnEnable", "Ticking:Start", "Ticking:Start",
                                "Ticking:Update", "Ticking:Update", "Ticking:Update", "Ticking:Update"}));
    // Only the two ticking ones are visited per frame; the transform and the quiet one are not.
    EXPECT_EQ(ListSizes(), (std::vector<std::size_t>{2, 0, 0}));
}

TEST_F(FrameHooks, EachHookVisitsOnlyTheComponentsThatOverrideIt) {
    auto* o = SceneObject::Create("O");
    o->AddComponent<LateOnly>();
    o->AddComponent<StartOnly>();
    o->AddComponent<FixedOnly>();
    o->AddComponent<Quiet>();
    // StartOnly alone overrides Start, yet the list holds three: LateOnly and FixedOnly wait in it
    // as well. Having some frame hook is enough to be listed for Start.
    EXPECT_EQ(Lifecycle::listSize(FrameHook::Start), 3u) << "the transform and the quiet one wait for no Start";
    FrameAndStep();
    // StartOnly is in none of these three lists, and after its Start has run nothing more is
    // called on it.
    EXPECT_EQ(ListSizes(), (std::vector<std::size_t>{0, 1, 1}));
    EXPECT_EQ(Journal(), (Lines{"Quiet:OnEnable", "StartOnly:Start", "LateOnly:LateUpdate", "FixedOnly:FixedUpdate"}));

    // Gone components leave every list they were in, and only those.
    Object::Destroy(o->GetComponent<FixedOnly>());
    // The sizes are read after a further frame and step. FixedUpdate then drops from 1 to 0 while
    // LateOnly keeps its place.
    Object::Destroy(o->GetComponent<StartOnly>());
    FrameAndStep();
    EXPECT_EQ(ListSizes(), (std::vector<std::size_t>{0, 0, 1}));
}

TEST_F(FrameHooks, UnregisteredTypeGetsEveryHook) {
    auto* o = SceneObject::Create("O");
    // Unlisted overrides just Update, but with no registration to tell its hooks it is put in all
    // three lists, hence {1, 1, 1}. The hooks it does not override add no journal lines.
    o->AddComponent<Unlisted>();
    Frame();
    Frame();
    EXPECT_EQ(Journal(), (Lines{"Quiet:OnEnable", "Unlisted:Update", "Unlisted:Update"}));
    EXPECT_EQ(ListSizes(), (std::vector<std::size_t>{1, 1, 1}));
}

TEST_F(FrameHooks, ReEnabledComponentRejoinsItsListOnce) {
    auto* o = SceneObject::Create("O");
    auto* ticking = o->AddComponent<Ticking>();
    // Disabled before its first frame, the component has had OnEnable but no Start; the Start must
    // wait for the first frame in which it is enabled.
    ticking->SetEnabled(false);
    Frame();
    EXPECT_EQ(ListSizes(), (std::vector<std::size_t>{0, 0, 0}));
    ticking->SetEnabled(true);
    Frame();
    // Switching off and on between two frames must not list the component twice, which would show
    // as two Updates in the next frame or a list size of 2.
    ticking->SetEnabled(false);
    ticking->SetEnabled(true);
    Frame();
    // In order: OnEnable on adding, OnEnable on the first re-enabling, Start and Update in the
    // second frame, OnEnable from the off-and-on, one Update in the third. Start is not repeated.
    EXPECT_EQ(Journal(), (Lines{"Quiet:OnEnable", "Quiet:OnEnable", "Ticking:Start", "Ticking:Update", "Quiet:OnEnable",
                                "Ticking:Update"}));
    EXPECT_EQ(ListSizes(), (std::vector<std::size_t>{1, 0, 0}));
}

}  // namespace
}  // namespace engine::hooktest
