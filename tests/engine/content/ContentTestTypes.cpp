/*
 * Binds JSON keys to the members of the content test types, so that a loader can fill them from
 * scene, template and asset files. The registration blocks name the base type first where there is
 * one, then the fields, and enum fields carry their own table of names. The two wake hooks of
 * Kinds write into one shared log, which tests read after a load to learn how many components woke
 * and what state their fields were in at that moment.
 */
#include "ContentTestTypes.h"

#include "engine/content/TypeRegistry.h"

namespace engine::contenttest {

// The log lives as long as the process, so its counts keep adding up from load to load. It is
// handed out by reference so that a caller can also reset it.
AwakeLog& Awakened() {
    static AwakeLog log;
    return log;
}

void Kinds::PrepareWake() {
    AwakeLog& log = Awakened();
    ++log.prepared;
    // Summing the counts shows that content was already applied: a component with "count": 1 adds
    // 1, one left at its default adds 7.
    log.countsAtPrepare += count;
    // Stays 0 as long as all preparing comes before the first Awake; a component prepared after
    // two awakenings would add 2.
    log.awakenedAtPrepare += log.count;
}

void Kinds::Awake() {
    AwakeLog& log = Awakened();
    ++log.count;
    // This and the lines below overwrite the previous record, so with several Kinds the log
    // describes the last one awakened.
    log.targetSetAtAwake = static_cast<bool>(target);
    // The log starts at -1 while hits starts at 0, so -1 means that no Awake has run.
    log.hitsAtAwake = hits;
    log.objectActiveAtAwake = object && object->activeInHierarchy();
}

}  // namespace engine::contenttest

namespace ct = engine::contenttest;

ENGINE_REGISTER_TYPE(engine::contenttest::Waypoint) {
    type.Field("position", &ct::Waypoint::position);
    type.Field("wait", &ct::Waypoint::wait);
    type.Field("marker", &ct::Waypoint::marker);
    // Enum names belong to the field, not to the enum: Mode has two names here and three for
    // Kinds.mode.
    type.Enum("mode", &ct::Waypoint::mode, {{"Once", ct::Mode::Once}, {"Loop", ct::Mode::Loop}});
}

ENGINE_REGISTER_TYPE(engine::contenttest::Route) {
    type.Field("name", &ct::Route::name);
    type.Field("points", &ct::Route::points);
}

ENGINE_REGISTER_TYPE(engine::contenttest::Tuning) {
    type.Base<engine::Asset>();
    type.Field("lives", &ct::Tuning::lives);
    type.Field("speed", &ct::Tuning::speed);
    type.Field("names", &ct::Tuning::names);
    type.Field("route", &ct::Tuning::route);
    type.Field("vehicle", &ct::Tuning::vehicle);
    type.Field("fallback", &ct::Tuning::fallback);
}

ENGINE_REGISTER_TYPE(engine::contenttest::OtherAsset) { type.Field("x", &ct::OtherAsset::x); }

ENGINE_REGISTER_TYPE(engine::contenttest::Target) {
    type.Base<engine::Behaviour>();
    type.Field("value", &ct::Target::value);
}

// The member hits has no entry here, so no JSON key is bound to it.
ENGINE_REGISTER_TYPE(engine::contenttest::Kinds) {
    type.Base<engine::Behaviour>();
    type.Field("flag", &ct::Kinds::flag);
    type.Field("count", &ct::Kinds::count);
    type.Field("small", &ct::Kinds::small);
    type.Field("speed", &ct::Kinds::speed);
    type.Field("precise", &ct::Kinds::precise);
    type.Field("label", &ct::Kinds::label);
    type.Field("size", &ct::Kinds::size);
    type.Field("offset", &ct::Kinds::offset);
    type.Field("packed", &ct::Kinds::packed);
    type.Field("turn", &ct::Kinds::turn);
    type.Field("tint", &ct::Kinds::tint);
    type.Enum("mode", &ct::Kinds::mode,
              {{"Once", ct::Mode::Once}, {"Loop", ct::Mode::Loop}, {"PingPong", ct::Mode::PingPong}});
    type.Field("object", &ct::Kinds::object);
    type.Field("anchor", &ct::Kinds::anchor);
    type.Field("target", &ct::Kinds::target);
    type.Field("tuning", &ct::Kinds::tuning);
    type.Field("spawn", &ct::Kinds::spawn);
    type.Field("waypoint", &ct::Kinds::waypoint);
    type.Field("numbers", &ct::Kinds::numbers);
    // For a list of enums the table names the elements, so content writes ["Loop", "Once"].
    type.Enum("modes", &ct::Kinds::modes, {{"Once", ct::Mode::Once}, {"Loop", ct::Mode::Loop}});
    type.Field("path", &ct::Kinds::path);
    type.Field("targets", &ct::Kinds::targets);
}

// Redeclares the base's "enabled" property, as registrations may: the derived entry wins.
ENGINE_REGISTER_TYPE(engine::contenttest::Chunk) {
    type.Base<engine::Behaviour>();
    type.Property("enabled", &engine::Behaviour::enabled, &engine::Behaviour::SetEnabled);
    type.Field("spline", &ct::Chunk::spline);
}
