// Field tables of the core types content builds on: the transform entries and the behaviour switch,
// and what events may call on any object or behaviour.
#include "engine/content/LifecycleEvents.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

// The target of a call written {"ref": "<id>"} without a component.
ENGINE_REGISTER_TYPE(engine::SceneObject) { type.Method("SetActive", &engine::SceneObject::SetActive); }

ENGINE_REGISTER_TYPE(engine::Component) {}

ENGINE_REGISTER_TYPE(engine::Behaviour) {
    type.Base<engine::Component>();
    type.Property("enabled", &engine::Behaviour::enabled, &engine::Behaviour::SetEnabled);
    type.Method("SetEnabled", &engine::Behaviour::SetEnabled);
}

// Written as the object's "transform" entry, never listed among its components.
ENGINE_REGISTER_TYPE(engine::Transform) {
    type.Base<engine::Component>();
    // Past this, float steps grow coarse enough (0.008 at the bound) that motion and piece lengths
    // stop adding up.
    type.Property("position", &engine::Transform::localPosition, &engine::Transform::SetLocalPosition,
                  engine::ValueBounds{-100000.0, 100000.0});
    type.Property("rotation", &engine::Transform::localRotation, &engine::Transform::SetLocalRotation);
    type.Property("scale", &engine::Transform::localScale, &engine::Transform::SetLocalScale);
}

// The "rectTransform" entry of a UI object. The anchored position comes last: the anchors and pivot it
// is measured from must be in place first.
ENGINE_REGISTER_TYPE(engine::RectTransform) {
    type.Base<engine::Transform>();
    type.Property("anchorMin", &engine::RectTransform::anchorMin, &engine::RectTransform::SetAnchorMin);
    type.Property("anchorMax", &engine::RectTransform::anchorMax, &engine::RectTransform::SetAnchorMax);
    type.Property("pivot", &engine::RectTransform::pivot, &engine::RectTransform::SetPivot);
    type.Property("sizeDelta", &engine::RectTransform::sizeDelta, &engine::RectTransform::SetSizeDelta);
    type.Property("anchoredPosition", &engine::RectTransform::anchoredPosition,
                  &engine::RectTransform::SetAnchoredPosition);
}

ENGINE_REGISTER_TYPE(engine::Asset) {}

ENGINE_REGISTER_TYPE(engine::LifecycleEvents) {
    type.Base<engine::Behaviour>();
    type.Field("onStart", &engine::LifecycleEvents::onStart);
    type.Field("onEnable", &engine::LifecycleEvents::onEnable);
    type.Field("onDisable", &engine::LifecycleEvents::onDisable);
}
