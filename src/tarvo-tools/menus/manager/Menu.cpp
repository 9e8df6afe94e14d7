/*
 * Drives a menu through Hidden, Show, Shown, Hide and back to Hidden, raising start and end events
 * on the way. An animated change sets the in-between state, blocks through the manager and plays a
 * transition, whose completion sets the final state, unblocks and raises the end event. With no
 * transition to play, or on an immediate call, both events are raised in the same call.
 * Completions hold references to the menu rather than raw pointers, since it may be destroyed
 * while animating.
 */
#include "tarvo-tools/menus/manager/Menu.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace TarvoTools::Menus {
namespace {

void Block(bool autoBlock) {
    if (!autoBlock) return;
    if (MenuManager* manager = MenuManager::Instance()) manager->Block();
}

void Unblock(bool autoBlock) {
    if (!autoBlock) return;
    if (MenuManager* manager = MenuManager::Instance()) manager->Unblock(false);
}

/// The caller's transition, else the menu's own, else the manager's fallback.
Transition* Choose(Transition* given, const engine::Ref<Transition>& own, engine::Ref<Transition> MenuManager::*fallback) {
    // The fallback is a pointer to a manager member, so one function serves both directions. Null
    // comes back when no source has a transition, and callers then switch immediately.
    if (given) return given;
    if (Transition* transition = own.Get()) return transition;
    MenuManager* manager = MenuManager::Instance();
    return manager ? (manager->*fallback).Get() : nullptr;
}

}  // namespace

void Menu::Initialize() {
    // Code waits on a menu's moments in play (the tutorial on its menu's hide): their lists are made
    // with the menu, not in that frame.
    for (Event* event : {&OnShowStartEvent, &OnShowEndEvent, &OnHideStartEvent, &OnHideEndEvent})
        event->PrepareListeners();
    // Starting visible raises both show events; starting hidden raises none.
    if (showAtInit) {
        ShowImmediately({}, false);
        return;
    }
    state = States::Hidden;
    sceneObject().SetActive(false);
}

void Menu::Show(Callback callback, bool closeShownMenus, Transition* transition, bool autoBlock) {
    // Comes before the state check, so the manager's hide-all runs even if this menu then turns
    // out not to be hidden.
    if (closeShownMenus)
        if (MenuManager* manager = MenuManager::Instance()) manager->HideAllMenus();
    if (state != States::Hidden) {
        engine::Log::Warning("The menu is already shown");
        RaiseShowStart();
        // The callback still runs, so a caller waiting for the show to end is not left hanging.
        RaiseShowEnd(callback);
        return;
    }
    transition = Choose(transition, transitionIn, &MenuManager::transitionIn);
    if (!transition) {
        ShowImmediately(std::move(callback), false);
        return;
    }
    state = States::Show;
    // Handlers already see the Show state here, but the object is not activated until the next
    // line; `ShowImmediately` activates it first.
    RaiseShowStart();
    sceneObject().SetActive(true);
    // Pairs with the `Unblock` in `ShowEnded`, which must get the same `autoBlock` value or the
    // two no longer balance.
    Block(autoBlock);
    const engine::Ref<Menu> self(this);
    if (!callback) {
        transition->Play(*this, [self, autoBlock] { ShowEnded(self, autoBlock, {}); });
        return;
    }
    transition->Play(*this, [self, autoBlock, callback = std::move(callback)] { ShowEnded(self, autoBlock, callback); });
}

void Menu::ShowEnded(const engine::Ref<Menu>& self, bool autoBlock, const Callback& callback) {
    Menu* menu = self.Get();
    // A menu destroyed while it animated still gives its block back.
    if (!menu) return Unblock(autoBlock);
    // State and block are settled before the callback, so a callback that calls `Hide` finds the
    // menu Shown and gets a real hide.
    menu->state = States::Shown;
    Unblock(autoBlock);
    menu->RaiseShowEnd(callback);
}

void Menu::ShowImmediately(Callback callback, bool closeShownMenus) {
    if (closeShownMenus)
        if (MenuManager* manager = MenuManager::Instance()) manager->HideAllMenusImmediately();
    state = States::Shown;
    sceneObject().SetActive(true);
    RaiseShowStart();
    RaiseShowEnd(callback);
}

void Menu::Hide(Callback callback, Transition* transition, bool autoBlock) {
    if (state != States::Shown) {
        engine::Log::Warning("The menu is already hidden");
        RaiseHideStart();
        RaiseHideEnd(callback);
        return;
    }
    transition = Choose(transition, transitionOut, &MenuManager::transitionOut);
    if (!transition) {
        HideImmediately(std::move(callback));
        return;
    }
    state = States::Hide;
    RaiseHideStart();
    Block(autoBlock);
    const engine::Ref<Menu> self(this);
    const engine::Ref<Transition> played(transition);
    // The menu has one slot for the transition of a hide without callback, which keeps that
    // closure down to a reference and a flag. If `ShowImmediately` interrupts such a hide and
    // `Hide` is called again, the slot is still taken, so the second hide carries its transition
    // in its own closure below.
    if (!callback && !keptHideInFlight_) {
        keptHideInFlight_ = true;
        keptHidePlayed_ = played;
        transition->Play(*this, [self, autoBlock] {
            Menu* menu = self.Get();
            engine::Ref<Transition> kept;
            if (menu) {
                // The slot is freed before `HideEnded` raises its events, because a handler there
                // may show and hide this menu again.
                menu->keptHideInFlight_ = false;
                kept = std::exchange(menu->keptHidePlayed_, {});
            }
            HideEnded(self, kept, autoBlock, {});
        });
        return;
    }
    transition->Play(*this, [self, played, autoBlock, callback = std::move(callback)] {
        HideEnded(self, played, autoBlock, callback);
    });
}

void Menu::HideEnded(const engine::Ref<Menu>& self, const engine::Ref<Transition>& played, bool autoBlock,
                     const Callback& callback) {
    Menu* menu = self.Get();
    if (!menu) return Unblock(autoBlock);
    menu->state = States::Hidden;
    // Deactivated before the pose is reset, so the jump back happens on an inactive object.
    menu->sceneObject().SetActive(false);
    // Back in the hide's start pose, ready for the next show.
    if (Transition* back = played.Get()) back->SetToFrom(*menu);
    Unblock(autoBlock);
    menu->RaiseHideEnd(callback);
}

void Menu::HideImmediately(Callback callback) {
    // No state check: this works from any state, and the object is already inactive when the start
    // handlers run, unlike in `Hide`.
    state = States::Hidden;
    sceneObject().SetActive(false);
    RaiseHideStart();
    RaiseHideEnd(callback);
}

void Menu::RaiseShowStart() {
    OnShowStart();
    OnShowStartEvent.Invoke();
}

void Menu::RaiseShowEnd(const Callback& callback) {
    // The caller's callback goes first, then the menu's own hook, then the listeners. If the
    // callback calls `Hide`, the hide's start event is therefore raised before this show's end
    // event.
    if (callback) callback();
    OnShowEnd();
    OnShowEndEvent.Invoke();
}

void Menu::RaiseHideStart() {
    OnHideStart();
    OnHideStartEvent.Invoke();
}

void Menu::RaiseHideEnd(const Callback& callback) {
    if (callback) callback();
    OnHideEnd();
    OnHideEndEvent.Invoke();
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Menu) {
    using TarvoTools::Menus::Menu;
    type.Base<engine::Behaviour>();
    type.Field("transitionIn", &Menu::transitionIn);
    type.Field("transitionOut", &Menu::transitionOut);
    type.Field("showAtInit", &Menu::showAtInit);
    type.Field("body", &Menu::body);
    type.Field("OnShowStartEvent", &Menu::OnShowStartEvent);
    type.Field("OnShowEndEvent", &Menu::OnShowEndEvent);
    type.Field("OnHideStartEvent", &Menu::OnHideStartEvent);
    type.Field("OnHideEndEvent", &Menu::OnHideEndEvent);
    // The lambdas let the defaults declared in the header fill in the other arguments, which a
    // plain method pointer would not do. The two `Show` entries differ only in their parameters.
    type.Method("Show", [](Menu& menu) { menu.Show(); });
    type.Method("Show", [](Menu& menu, bool closeShownMenus) { menu.Show({}, closeShownMenus); });
    type.Method("ShowImmediately", [](Menu& menu) { menu.ShowImmediately(); });
    type.Method("Hide", [](Menu& menu) { menu.Hide(); });
    type.Method("HideImmediately", [](Menu& menu) { menu.HideImmediately(); });
}
