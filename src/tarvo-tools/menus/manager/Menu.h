#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/Event.h"
#include "tarvo-tools/menus/manager/Body.h"
#include "tarvo-tools/menus/transitions/Transition.h"

namespace TarvoTools::Menus {

/// One screen of the interface: a panel that is hidden or shown and moves between the two through
/// an animated `Transition`. The `MenuManager` registers every menu under it once, files it by the
/// name of its scene object and calls `Initialize`. Game menus derive from it and override the four
/// hooks. The scene object is active exactly while the menu is displayed.
class Menu : public engine::Behaviour {
public:
    enum class States : std::int32_t { NotInit = 0, Hidden = 1, Hide = 2, Shown = 3, Show = 4 };
    using Callback = std::function<void()>;
    /// Raised at the four moments of a show or hide: content wires calls to it, code may listen.
    using Event = engine::Event<>;

    States state = States::NotInit;
    /// Played by `Show` when the caller gives none; may be empty.
    engine::Ref<Transition> transitionIn;
    /// Played by `Hide` when the caller gives none; may be empty.
    engine::Ref<Transition> transitionOut;
    /// Shown without animation when the manager registers it.
    bool showAtInit = false;
    engine::Ref<TarvoTools::Menus::Body> body;

    Event OnShowStartEvent;
    Event OnShowEndEvent;
    Event OnHideStartEvent;
    Event OnHideEndEvent;

    /// The name of the menu's scene object: the key the manager files it under.
    const std::string& ID() const { return name(); }
    States State() const { return state; }
    TarvoTools::Menus::Body* Body() const { return body.Get(); }
    /// Showing, shown or hiding.
    bool IsDisplayed() const { return state > States::Hidden; }
    bool IsShownOrAlmost() const { return state == States::Shown || state == States::Show; }
    bool IsHiddenOrAlmost() const { return state == States::Hidden || state == States::Hide; }

    /// Called once by the manager when it registers the menu: shows it at once with `showAtInit`,
    /// otherwise hides it (state `Hidden`, scene object off).
    virtual void Initialize();

    /// Animated show through `transition`, else `transitionIn`, else the manager's; with none at all
    /// it shows at once. A menu that is not hidden only reports the show (hooks, events, callback).
    /// With `autoBlock` the manager's input blocker is up while the animation plays.
    void Show(Callback callback = {}, bool closeShownMenus = false, Transition* transition = nullptr,
              bool autoBlock = true);
    /// Shows without animation, whatever the current state; the body is not posed.
    void ShowImmediately(Callback callback = {}, bool closeShownMenus = false);
    /// Animated hide through `transition`, else `transitionOut`, else the manager's; with none at all
    /// it hides at once. A menu that is not shown only reports the hide.
    void Hide(Callback callback = {}, Transition* transition = nullptr, bool autoBlock = true);
    /// Hides without animation, whatever the current state.
    void HideImmediately(Callback callback = {});

protected:
    virtual void OnShowStart() {}
    virtual void OnShowEnd() {}
    virtual void OnHideStart() {}
    virtual void OnHideEnd() {}

private:
    /// The start hook, then the start event.
    void RaiseShowStart();
    /// `callback`, the end hook, then the end event: callers rely on the callback coming first.
    void RaiseShowEnd(const Callback& callback);
    void RaiseHideStart();
    void RaiseHideEnd(const Callback& callback);
    /// The end of a show's transition (`self` may be gone by then: the block is given back all the same).
    static void ShowEnded(const engine::Ref<Menu>& self, bool autoBlock, const Callback& callback);
    /// The end of a hide's transition, which poses the menu back with `played`.
    static void HideEnded(const engine::Ref<Menu>& self, const engine::Ref<Transition>& played, bool autoBlock,
                          const Callback& callback);

    /// The transition of the hide in flight that carries no caller's callback, kept here so that its
    /// completion holds only the menu and the block and is stored in place: hiding, as showing
    /// without a callback, allocates nothing. A hide with a callback, or one started while this one
    /// is in flight, carries its own.
    bool keptHideInFlight_ = false;
    engine::Ref<Transition> keptHidePlayed_;
};

}  // namespace TarvoTools::Menus
