#pragma once
#include <string>
#include <vector>

#include "ContentTestTypes.h"
#include "engine/content/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/signals/Event.h"

// Types registered for the event-wiring tests (EventTestTypes.cpp).
namespace engine::contenttest {

/// Every call an event made on the types below, in order, as "who.What(arguments)".
std::vector<std::string>& CallLog();

/// A component with events of each arity content wires.
struct Emitter : Behaviour {
    Event<> onClick;
    Event<bool> onSwitch;
    Event<int, std::string> onScore;
};

/// Records what events call on it; its overloads of `Show` are told apart by their arguments' kinds.
struct Receiver : Behaviour {
    void Ping();
    void Show();
    void Show(bool force);
    void Show(const std::string& placement);
    void Show(bool force, const std::string& placement);
    void Count(int value);
    void Place(const Vector3& where);
    void Point(Target* target);
    void Fail();

    static Receiver* Live();
    void Awake() override;
    void OnDestroy() override;
};

/// A settings asset events can call.
struct Jingle : Asset {
    std::string tune = "la";
    void Play();
};

/// Two overloads content can't tell apart: the registration is faulty on purpose (checked, not
/// registered).
struct Ambiguous : Behaviour {
    void Set(int) {}
    void Set(float) {}
};

}  // namespace engine::contenttest
