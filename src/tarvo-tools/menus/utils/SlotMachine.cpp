/*
 * Runs a reel whose whole position is one number, movement, counted in items: its floor selects
 * the item in view and its fraction slides the strip. A start launches one tween that raises the
 * speed and another that adds speed to movement; a stop replaces both with a tween to a
 * whole-number target. Both phases go through MovementStep, which tells items when they enter and
 * leave. The state runs from Stopped to Turning to Stopping and back to Stopped in Report, which
 * hands the resting item to the callbacks.
 */
#include "tarvo-tools/menus/utils/SlotMachine.h"

#include <cmath>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::Menus::Utils {

namespace {
/// Seconds between the reel coming to rest and the report.
constexpr float kReportDelay = 0.1f;
/// Seconds the reel takes to reach its top speed.
constexpr float kSpinUpDuration = 0.25f;
}  // namespace

SlotMachineItem* SlotMachine::AddItem() {
    SlotMachineItem* source = item.Get();
    engine::RectTransform* window = rectTransform.Get();
    if (!source || !window) {
        engine::Log::Error(engine::Log::Format("SlotMachine on \"{0}\": AddItem needs an item template and a rectTransform",
                                               name()));
        return nullptr;
    }
    SlotMachineItem* added = source->Clone();
    if (!added) return nullptr;
    const engine::Rect area = window->rect();
    added->SetSize({area.width, area.height});
    // The size is read before the item is appended, so it equals the item's index in loadedItems.
    added->AddedAtIndex(static_cast<int>(loadedItems.size()));
    added->transform().SetAsLastSibling();
    loadedItems.emplace_back(added);
    bitem = added;
    return added;
}

void SlotMachine::RemoveItem(SlotMachineItem* _slotMachineItem) {
    const engine::Ref<SlotMachineItem> removed(_slotMachineItem);
    // An item that is not in this reel is left alone, so a repeated removal does not return it to
    // its pool twice.
    if (std::erase(loadedItems, removed) == 0) return;
    _slotMachineItem->Unclone();
}

void SlotMachine::RemoveAllItems() {
    for (const engine::Ref<SlotMachineItem>& loaded : loadedItems)
        if (SlotMachineItem* entry = loaded.Get()) entry->Unclone();
    loadedItems.clear();
}

SlotMachineItem* SlotMachine::ItemAt(int index) const {
    if (loadedItems.empty()) return nullptr;
    const int count = static_cast<int>(loadedItems.size());
    // The second modulo handles negative indexes: -1 with 3 items gives -1, then 2, the last item.
    return loadedItems[static_cast<std::size_t>(((index % count) + count) % count)].Get();
}

void SlotMachine::StartSlotMachine(Callback _callback, float _speedMax, float _autoStopAfter, float _autoStopDuration,
                                   int _forceStopOnItem, float _forceStopOnItemMinPercent) {
    if (state != States::Stopped) {
        engine::Log::Warning(engine::Log::Format("SlotMachine on \"{0}\": already spinning, start ignored", name()));
        return;
    }
    if (loadedItems.empty() || !rectTransform || !movingRectTransform) {
        engine::Log::Error(engine::Log::Format(
            "SlotMachine on \"{0}\": StartSlotMachine needs items, a rectTransform and a movingRectTransform", name()));
        return;
    }
    callback = std::move(_callback);
    speedMax = _speedMax;
    speed = 0;
    movement = 0;
    itemIndex = 0;
    if (SlotMachineItem* first = ItemAt(0)) first->VisibilityStart();
    state = States::Turning;

    speedTween = engine::Tweens::To([this] { return speed; }, [this](float value) { speed = value; }, speedMax,
                                    kSpinUpDuration, this);
    // The tweened value is ignored; the endless loop serves as a ticker. At speed 10 a frame of
    // 0.02 s adds 0.2 items.
    loopTween = engine::Tweens::To([] { return 0.0f; },
                                   [this](float) {
                                       movement += speed * engine::Time::deltaTime();
                                       MovementStep();
                                   },
                                   1.0f, 1.0f, this)
                    .SetLoops(-1)
                    .SetEase(engine::Ease::Linear);
    if (_autoStopAfter >= 0) {
        // The delayed call holds a Ref and checks it, because the machine may be gone when the
        // time is up.
        const engine::Ref<SlotMachine> self(this);
        autoStopCall = engine::Tweens::DelayedCall(_autoStopAfter, [self, _autoStopDuration, _forceStopOnItem,
                                                                    _forceStopOnItemMinPercent] {
                           if (SlotMachine* machine = self.Get())
                               machine->StopSlotMachine({}, _autoStopDuration, _forceStopOnItem,
                                                        _forceStopOnItemMinPercent);
                       }).SetUpdate(true);
    }
}

// Example: movement 12.3, speedMax 10 and duration 0.25 give 12.3 + 3.16 * 0.25 = 13.09, so 13.
// Forcing item 2 of 5 takes the two whole turns in 13 and gives 2 + 5 * 2 = 12; since 12.3 + 5 *
// 0.25 = 13.55 is not below 12, one more turn makes it 17, which wraps to item 2.
int SlotMachine::StopTarget(float movement, float speedMax, float duration, int forceStopOnItem, float minPercent,
                            int itemCount) {
    int target = engine::Mathf::RoundToInt(movement + std::sqrt(speedMax) * duration);
    if (forceStopOnItem >= 0 && itemCount > 0) {
        target = forceStopOnItem + itemCount * (target / itemCount);
        // Never land on the forced item after less than that fraction of a turn: one more turn.
        if (movement + static_cast<float>(itemCount) * minPercent >= static_cast<float>(target)) target += itemCount;
    }
    return target;
}

void SlotMachine::StopSlotMachine(Callback _callback, float _duration, int _forceStopOnItem,
                                  float _forceStopOnItemMinPercent) {
    if (state != States::Turning) {
        engine::Log::Warning(engine::Log::Format("SlotMachine on \"{0}\": not turning, stop ignored", name()));
        return;
    }
    state = States::Stopping;
    // The ticker must end before the stop tween starts, as both write movement.
    loopTween.Kill();
    speedTween.Kill();
    autoStopCall.Kill();
    const float start = movement;
    // The travel is based on speedMax, not on the current speed, so a stop during the spin-up aims
    // as far ahead as one at full speed.
    const int target = StopTarget(start, speedMax, _duration, _forceStopOnItem, _forceStopOnItemMinPercent,
                                  static_cast<int>(loadedItems.size()));
    engine::Tweens::To([] { return 0.0f; },
                       [this, start](float value) {
                           movement = start + value;
                           MovementStep();
                       },
                       static_cast<float>(target) - start, _duration, this)
        .OnComplete([this, target, stopCallback = std::move(_callback)]() mutable {
            // Rest exactly on the target (the eased sum may fall a hair short of it), and let the
            // visible item catch up: a stop that covers more items than it has steps would otherwise
            // report an item the reel has already passed.
            movement = static_cast<float>(target);
            // Each call advances itemIndex by at most one: target 13 with itemIndex 11 takes two
            // calls. The first call is unconditional because the strip must be placed on the
            // target even when the index is already right.
            do MovementStep();
            while (engine::Mathf::FloorToInt(movement) > itemIndex);
            const engine::Ref<SlotMachine> self(this);
            // The state stays Stopping during this delay, so starts and stops are still refused
            // until Report runs.
            engine::Tweens::DelayedCall(kReportDelay, [self, stopCallback = std::move(stopCallback)] {
                if (SlotMachine* machine = self.Get()) machine->Report(stopCallback);
            }).SetUpdate(true);
        });
}

void SlotMachine::Report(const Callback& stopCallback) {
    // Set before the callbacks run, so that one of them may start the next spin.
    state = States::Stopped;
    SlotMachineItem* shown = ItemAt(itemIndex);
    if (!shown) {
        engine::Log::Error(engine::Log::Format("SlotMachine on \"{0}\": no item left to report", name()));
        return;
    }
    const engine::Ref<SlotMachineItem> reported(shown);
    // Called through a copy, because a new start from inside the callback assigns the member.
    const Callback startCallback = callback;
    if (startCallback) startCallback(shown);
    // The start's callback may have destroyed the item, so the Ref is checked again.
    if (stopCallback && reported) stopCallback(reported.Get());
}

void SlotMachine::MovementStep() {
    const float whole = engine::Mathf::Floor(movement);
    if (engine::Mathf::FloorToInt(movement) > itemIndex) {
        if (SlotMachineItem* leaving = ItemAt(itemIndex)) {
            // Moving the leaving item to the end makes the next one first in the strip, in step
            // with the offset below dropping back towards 0.
            leaving->transform().SetAsLastSibling();
            leaving->VisibilityEnd();
        }
        ++itemIndex;
        if (SlotMachineItem* entering = ItemAt(itemIndex)) entering->VisibilityStart();
    }
    engine::RectTransform* strip = movingRectTransform.Get();
    const engine::RectTransform* window = rectTransform.Get();
    if (!strip || !window) return;
    const engine::Vector2 placed = strip->anchoredPosition();
    // Only the fraction shifts the strip: movement 13.25 with a window height of 200 gives y = 50.
    strip->SetAnchoredPosition({placed.x, (movement - whole) * window->sizeDelta().y});
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::SlotMachine) {
    using SlotMachine = TarvoTools::Menus::Utils::SlotMachine;
    type.Base<engine::Behaviour>();
    type.Field("rectTransform", &SlotMachine::rectTransform);
    type.Field("movingRectTransform", &SlotMachine::movingRectTransform);
    type.Field("item", &SlotMachine::item);
    // The wrappers fill in the default arguments and pass an empty callback, so callers by name
    // need neither.
    type.Method("StartSlotMachine", [](SlotMachine& reel) { reel.StartSlotMachine(); });
    type.Method("StartSlotMachine", [](SlotMachine& reel, float speedMax, float autoStopAfter) {
        reel.StartSlotMachine({}, speedMax, autoStopAfter);
    });
    type.Method("StopSlotMachine", [](SlotMachine& reel) { reel.StopSlotMachine(); });
    type.Method("StopSlotMachine", [](SlotMachine& reel, float duration, int forceStopOnItem) {
        reel.StopSlotMachine({}, duration, forceStopOnItem);
    });
}
