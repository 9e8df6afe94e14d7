/*
 * Turns calls made by events into readable text, so that tests can compare what ran, with which
 * arguments and in what order. Methods of the receiver and the asset append to one shared log,
 * apart from the one that throws. The receiver also keeps track of a single live instance, set on
 * waking and cleared on destruction, which its registration offers as a call target. The
 * registrations below expose the events as fields and the methods by the names content uses.
 */
#include "EventTestTypes.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine::contenttest {
namespace {

// Holds the receiver that woke last; the Ref is empty before the first one wakes and after that
// one is destroyed.
Ref<Receiver>& live() {
    static Ref<Receiver> receiver;
    return receiver;
}

void Heard(const Receiver& receiver, const std::string& what) { CallLog().push_back(receiver.name() + "." + what); }

}  // namespace

std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

void Receiver::Ping() { Heard(*this, "Ping()"); }
void Receiver::Show() { Heard(*this, "Show()"); }
void Receiver::Show(bool force) { Heard(*this, std::string("Show(bool ") + (force ? "true" : "false") + ")"); }
void Receiver::Show(const std::string& placement) { Heard(*this, "Show(string " + placement + ")"); }
void Receiver::Show(bool force, const std::string& placement) {
    Heard(*this, std::string("Show(bool ") + (force ? "true" : "false") + ", string " + placement + ")");
}
void Receiver::Count(int value) { Heard(*this, "Count(" + std::to_string(value) + ")"); }
void Receiver::Place(const Vector3& where) {
    // The casts drop the fraction, so (1, 2, 3) is logged as "1,2,3" and not with the six decimals
    // std::to_string gives a float.
    Heard(*this, "Place(" + std::to_string(static_cast<int>(where.x)) + "," + std::to_string(static_cast<int>(where.y)) +
                     "," + std::to_string(static_cast<int>(where.z)) + ")");
}
// A null target is legal and logged as "null", which lets a test see that a call still ran without
// its argument.
void Receiver::Point(Target* target) { Heard(*this, "Point(" + (target ? target->name() : std::string("null")) + ")"); }
// Throws before anything is logged, so this call leaves no entry.
void Receiver::Fail() { throw std::runtime_error("the list is empty"); }

Receiver* Receiver::Live() { return live().Get(); }
void Receiver::Awake() { live() = this; }
void Receiver::OnDestroy() {
    // An older receiver must not clear a newer one's slot: after r1 and r2 wake, destroying r1
    // leaves r2 live.
    if (live().Get() == this) live().Reset();
}

void Jingle::Play() { CallLog().push_back(name() + ".Play(" + tune + ")"); }

}  // namespace engine::contenttest

namespace ct = engine::contenttest;

ENGINE_REGISTER_TYPE(engine::contenttest::Emitter) {
    type.Base<engine::Behaviour>();
    type.Field("onClick", &ct::Emitter::onClick);
    type.Field("onSwitch", &ct::Emitter::onSwitch);
    type.Field("onScore", &ct::Emitter::onScore);
}

ENGINE_REGISTER_TYPE(engine::contenttest::Receiver) {
    type.Base<engine::Behaviour>();
    type.Instance<&ct::Receiver::Live>();
    // No member stands behind "volume"; the key is kept so that old files get this hint in a
    // warning.
    type.Retired("volume", "wire a Jingle's Play instead");
    type.Method("Ping", &ct::Receiver::Ping);
    // Taking the address of an overloaded method is ambiguous here, so each lambda picks one Show
    // by its parameter types.
    type.Method("Show", [](ct::Receiver& r) { r.Show(); });
    type.Method("Show", [](ct::Receiver& r, bool force) { r.Show(force); });
    type.Method("Show", [](ct::Receiver& r, const std::string& placement) { r.Show(placement); });
    type.Method("Show", [](ct::Receiver& r, bool force, const std::string& placement) { r.Show(force, placement); });
    type.Method("Count", &ct::Receiver::Count);
    type.Method("Place", &ct::Receiver::Place);
    type.Method("Point", &ct::Receiver::Point);
    type.Method("Fail", &ct::Receiver::Fail);
}

ENGINE_REGISTER_TYPE(engine::contenttest::Jingle) {
    type.Base<engine::Asset>();
    type.Field("tune", &ct::Jingle::tune);
    type.Method("Play", &ct::Jingle::Play);
}
