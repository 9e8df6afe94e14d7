#pragma once
#include <cstddef>

#include "engine/input/Touch.h"

namespace engine {

/// The per-frame touch list. Platform events (the window's fingers and mouse, the mouse being
/// finger 0) and injected touches (headless runs, replays, the bot, tests) go through the same
/// queue; `BeginFrame` turns the queue into this frame's touches. A finger changes at most once a
/// frame — a press and release queued in one frame show as `Began`, then `Ended` on the next — so
/// no tap is ever lost.
class Input {
public:
    static int touchCount();
    /// The touch at `index` (0 ≤ index < touchCount()), in the order fingers went down.
    static const Touch& GetTouch(int index);

    static void InjectDown(int fingerId, Vector2 position);
    static void InjectMove(int fingerId, Vector2 position);
    static void InjectUp(int fingerId, Vector2 position);
    /// Drops every finger (window lost focus): each ends as `Canceled` on the next frame.
    static void CancelAll();

    /// Loop only: builds this frame's touch list; `now` is the unscaled time in seconds.
    static void BeginFrame(float now);
    /// Forgets every finger and queued event (tests).
    static void Reset();
};

}  // namespace engine
