/*
 * Registers the fuzz types with the engine's type registry, pairing member pointers with the names
 * that content and save text uses for them. Marker and Probe also declare engine::Behaviour as
 * their base. The types lean on one another: Probe holds a Record, a Record holds Points, and a
 * Point holds more Points, so one input can reach far into the set. The quoted names are a
 * contract with the input, such as the "count" and "next" that WriteContentFolder puts into its
 * Settings assets.
 */
#include "support/FuzzTypes.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(fuzzing::Point) {
    type.Field("at", &fuzzing::Point::at);
    type.Field("marker", &fuzzing::Point::marker);
    type.Field("more", &fuzzing::Point::more);
}

ENGINE_REGISTER_TYPE(fuzzing::Settings) {
    type.Field("count", &fuzzing::Settings::count);
    type.Field("points", &fuzzing::Settings::points);
    type.Field("next", &fuzzing::Settings::next);
    type.Field("spawn", &fuzzing::Settings::spawn);
}

ENGINE_REGISTER_TYPE(fuzzing::Marker) {
    type.Base<engine::Behaviour>();
    type.Field("value", &fuzzing::Marker::value);
    type.Method("Add", &fuzzing::Marker::Add);
    type.Method("Name", &fuzzing::Marker::Name);
    type.Method("Point", &fuzzing::Marker::Point);
    // Mark is registered twice, here with (bool, Vector3) and below with (string, int), so the
    // name alone does not say which one is meant.
    type.Method("Mark", &fuzzing::Marker::Mark);
    // A lambda stands in for a member function by taking the marker as its first parameter. Text
    // "a" and amount 3 on a fresh Marker leave label "a" and value 3.
    type.Method("Mark", [](fuzzing::Marker& marker, const std::string& text, int amount) {
        marker.Name(text);
        marker.Add(amount);
    });
}

ENGINE_REGISTER_TYPE(fuzzing::Record) {
    type.Field("flag", &fuzzing::Record::flag);
    type.Field("tiny", &fuzzing::Record::tiny);
    type.Field("byte", &fuzzing::Record::byte);
    type.Field("shortValue", &fuzzing::Record::shortValue);
    type.Field("port", &fuzzing::Record::port);
    type.Field("level", &fuzzing::Record::level);
    type.Field("mask", &fuzzing::Record::mask);
    type.Field("big", &fuzzing::Record::big);
    type.Field("huge", &fuzzing::Record::huge);
    type.Field("speed", &fuzzing::Record::speed);
    type.Field("precise", &fuzzing::Record::precise);
    type.Field("label", &fuzzing::Record::label);
    type.Field("size", &fuzzing::Record::size);
    type.Field("at", &fuzzing::Record::at);
    type.Field("packed", &fuzzing::Record::packed);
    type.Field("turn", &fuzzing::Record::turn);
    type.Field("tint", &fuzzing::Record::tint);
    // C++ has no enumerator names at run time, so the pairs are spelled out. A new Shape needs an
    // entry here and in the list for shapes.
    type.Enum("shape", &fuzzing::Record::shape, {{"Box", fuzzing::Shape::Box}, {"Ball", fuzzing::Shape::Ball}});
    type.Enum("shapes", &fuzzing::Record::shapes, {{"Box", fuzzing::Shape::Box}, {"Ball", fuzzing::Shape::Ball}});
    type.Field("names", &fuzzing::Record::names);
    type.Field("grid", &fuzzing::Record::grid);
    type.Field("point", &fuzzing::Record::point);
    type.Field("points", &fuzzing::Record::points);
    type.Field("object", &fuzzing::Record::object);
}

ENGINE_REGISTER_TYPE(fuzzing::Probe) {
    type.Base<engine::Behaviour>();
    // The whole Record sits under this one name, so its own "object" does not clash with the
    // Probe's.
    type.Field("values", &fuzzing::Probe::values);
    type.Field("object", &fuzzing::Probe::object);
    type.Field("anchor", &fuzzing::Probe::anchor);
    type.Field("marker", &fuzzing::Probe::marker);
    type.Field("settingsRef", &fuzzing::Probe::settingsRef);
    type.Field("settings", &fuzzing::Probe::settings);
    type.Field("spawn", &fuzzing::Probe::spawn);
    type.Field("markers", &fuzzing::Probe::markers);
    type.Field("onClick", &fuzzing::Probe::onClick);
    type.Field("onSwitch", &fuzzing::Probe::onSwitch);
}
