#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "tarvo-tools/menus/utils/SlotMachineItem.h"

namespace TarvoTools::Menus::Utils {

/// A vertical reel one item high: a strip of pooled items slides through the window, speeds up,
/// slows down on a stop (optionally landing on a chosen item, at least a fraction of a turn ahead)
/// and reports the item it came to rest on. Item k is entry k modulo the item count.
///
/// One spin at a time: `StartSlotMachine` only starts a stopped reel and `StopSlotMachine` only
/// stops a turning one (a second start would leave a ticker running that nothing could stop).
class SlotMachine : public engine::Behaviour {
public:
    enum class States { Turning = 0, Stopping = 1, Stopped = 2 };
    using Callback = std::function<void(SlotMachineItem*)>;

    /// Adds a copy of `item`, as large as the window, after the others.
    SlotMachineItem* AddItem();
    /// Takes the item out of the reel and returns it to its pool.
    void RemoveItem(SlotMachineItem* _slotMachineItem);
    void RemoveAllItems();

    /// Spins the reel up to `_speedMax` items per second; `_callback` receives the item it stops on.
    /// With `_autoStopAfter` >= 0 it stops itself that many unscaled seconds later, with the other
    /// arguments as the stop's. Needs at least one item; refused unless the reel is stopped.
    void StartSlotMachine(Callback _callback = {}, float _speedMax = 10, float _autoStopAfter = -1,
                          float _autoStopDuration = 0.25f, int _forceStopOnItem = -1,
                          float _forceStopOnItemMinPercent = 0.25f);
    /// Slows the reel down over `_duration` seconds onto a whole item (item `_forceStopOnItem` when
    /// it is >= 0); 0.1 s after it rests, the start's callback then `_callback` receive that item.
    /// Refused unless the reel is turning.
    void StopSlotMachine(Callback _callback = {}, float _duration = 0.25f, int _forceStopOnItem = -1,
                         float _forceStopOnItemMinPercent = 0.25f);

    /// The movement (in items) a stop from `movement` lands on: the travel a reel at `speedMax`
    /// covers while slowing down for `duration`, rounded; moved forward to the next forced item at
    /// least `minPercent` of a turn of `itemCount` items ahead when `forceStopOnItem` >= 0.
    static int StopTarget(float movement, float speedMax, float duration, int forceStopOnItem, float minPercent,
                          int itemCount);

    States State() const { return state; }
    float Speed() const { return speed; }
    /// Items travelled since the start.
    float Movement() const { return movement; }
    /// The item now in view, counted without wrapping.
    int ItemIndex() const { return itemIndex; }
    const std::vector<engine::Ref<SlotMachineItem>>& LoadedItems() const { return loadedItems; }
    /// Item `index` of the reel, wrapped; nullptr when there is none.
    SlotMachineItem* ItemAt(int index) const;

    /// The visible window, one item high.
    engine::Ref<engine::RectTransform> rectTransform;
    /// The strip holding the items, slid through the window.
    engine::Ref<engine::RectTransform> movingRectTransform;
    /// The item template.
    engine::Ref<SlotMachineItem> item;

private:
    /// Shows the next item once the movement passed it (one item per call), then places the strip.
    void MovementStep();
    void Report(const Callback& stopCallback);

    engine::Ref<SlotMachineItem> bitem;
    std::vector<engine::Ref<SlotMachineItem>> loadedItems;
    States state = States::Stopped;
    Callback callback;
    float speed = 0;
    float speedMax = 0;
    float movement = 0;
    int itemIndex = 0;
    engine::Tween loopTween;
    engine::Tween speedTween;
    engine::Tween autoStopCall;
};

}  // namespace TarvoTools::Menus::Utils
