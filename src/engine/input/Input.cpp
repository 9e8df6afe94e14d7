/*
 * Turns finger events, which may arrive at any point between frames, into a list of touches that
 * stays the same for a whole frame. The `Inject` methods and `CancelAll` only append to a queue;
 * `BeginFrame` drops the fingers that ended, applies the queue in order and copies the result to
 * the list `GetTouch` reads. An event that would overwrite a phase before it was seen waits for
 * the next frame, along with the later events of its finger.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

#include "engine/core/Resets.h"

namespace engine {
namespace {

enum class EventKind { Down, Move, Up, Cancel };

struct Event {
    EventKind kind;
    int fingerId;
    Vector2 position;
};

struct Finger {
    Touch touch;
    float lastChange = 0.0f;
    bool changedThisFrame = false;
    bool blockedThisFrame = false;  ///< an event of this finger waits for the next frame
};

// Room is reserved up front so that ordinary frames don't allocate; more fingers or events than
// this still fit, as the vectors grow.
struct State {
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::vector<Event> queue;
    std::vector<Event> deferred;
    std::vector<int> blockedNewFingers;
    State() {
        fingers.reserve(16);
        touches.reserve(16);
        queue.reserve(256);
        deferred.reserve(256);
        blockedNewFingers.reserve(16);
    }
};

State& state() {
    static State instance;
    return instance;
}

// The pointer goes into the `fingers` vector, so adding or erasing a finger can invalidate it.
Finger* FindFinger(int id) {
    auto& fingers = state().fingers;
    auto it = std::find_if(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.touch.fingerId == id; });
    return it == fingers.end() ? nullptr : &*it;
}

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

void Change(Finger& f, TouchPhase phase, Vector2 position, float now) {
    // Adds up over the frame: moves from x 0 to 3 and then to 5 give a delta of 5, not 2.
    f.touch.deltaPosition = f.touch.deltaPosition + (position - f.touch.position);
    f.touch.position = position;
    f.touch.phase = phase;
    f.touch.deltaTime = now - f.lastChange;
    f.lastChange = now;
    f.changedThisFrame = true;
}

/// Applies one event; false when it has to wait for the next frame.
bool Apply(const Event& e, float now) {
    State& s = state();
    Finger* f = FindFinger(e.fingerId);
    if (!f) {
        if (e.kind != EventKind::Down) return true;  // nothing to move or lift
        if (std::find(s.blockedNewFingers.begin(), s.blockedNewFingers.end(), e.fingerId) != s.blockedNewFingers.end())
            return false;
        Finger added;
        added.touch = Touch{e.fingerId, TouchPhase::Began, e.position, {0.0f, 0.0f}, 0.0f};
        added.lastChange = now;
        added.changedThisFrame = true;
        s.fingers.push_back(added);
        return true;
    }
    // Once one event of a finger waits, its later ones must wait too, or they would overtake it.
    if (f->blockedThisFrame) return false;
    const TouchPhase current = f->touch.phase;
    // True only in the frame of the press, as the next `BeginFrame` sets the phase to
    // `Stationary`. Moves and lifts wait on it, so `Began` is visible for one frame even for a
    // very quick tap.
    const bool began = f->changedThisFrame && current == TouchPhase::Began;
    switch (e.kind) {
        case EventKind::Down:
            // The finger lifted this frame: it presses again on the next one.
            if (IsOver(current)) return false;
            // A second press of a finger already down reads as a move.
            [[fallthrough]];
        case EventKind::Move:
            // The finger has already lifted or been cancelled this frame, so the event is dropped
            // rather than kept for later.
            if (IsOver(current)) return true;
            if (began) return false;
            Change(*f, TouchPhase::Moved, e.position, now);
            return true;
        case EventKind::Up:
        case EventKind::Cancel:
            if (IsOver(current)) return true;
            if (began) return false;
            Change(*f, e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled, e.position, now);
            return true;
    }
    return true;
}

void Queue(EventKind kind, int fingerId, Vector2 position) { state().queue.push_back({kind, fingerId, position}); }

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
// `at` throws for an index outside the list, negative ones included, since they turn into huge
// unsigned values. The reference holds until the next `BeginFrame` or `Reset` rebuilds the list.
const Touch& Input::GetTouch(int index) { return state().touches.at(static_cast<std::size_t>(index)); }

void Input::InjectDown(int fingerId, Vector2 position) { Queue(EventKind::Down, fingerId, position); }
void Input::InjectMove(int fingerId, Vector2 position) { Queue(EventKind::Move, fingerId, position); }
void Input::InjectUp(int fingerId, Vector2 position) { Queue(EventKind::Up, fingerId, position); }

void Input::CancelAll() {
    // Takes effect at the next `BeginFrame`, behind whatever is queued already; each finger is
    // cancelled at its last applied position.
    for (const Finger& f : state().fingers) Queue(EventKind::Cancel, f.touch.fingerId, f.touch.position);
}

void Input::BeginFrame(float now) {
    State& s = state();
    // Fingers that ended last frame are gone; a finger that ended this frame can come back next frame.
    std::erase_if(s.fingers, [](const Finger& f) { return IsOver(f.touch.phase); });
    s.blockedNewFingers.clear();
    for (Finger& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {0.0f, 0.0f};
        f.changedThisFrame = false;
        f.blockedThisFrame = false;
    }
    s.deferred.clear();
    // Down, Move and Up queued together take two frames: the first shows `Began` and defers the
    // other two; the second applies both and shows `Ended`, with the move included in its delta.
    for (const Event& e : s.queue) {
        if (Apply(e, now)) continue;
        s.deferred.push_back(e);
        if (Finger* f = FindFinger(e.fingerId))
            f->blockedThisFrame = true;
        else
            s.blockedNewFingers.push_back(e.fingerId);
    }
    // The waiting events become the start of the next frame's queue, ahead of anything injected
    // from here on. Swapping also lets both vectors keep their storage.
    s.queue.swap(s.deferred);
    s.touches.clear();
    for (const Finger& f : s.fingers) s.touches.push_back(f.touch);
}

void Input::Reset() {
    State& s = state();
    s.fingers.clear();
    s.touches.clear();
    s.queue.clear();
    s.deferred.clear();
}

namespace {

const Resets::Registrar reset{"engine.input", [] { Input::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
