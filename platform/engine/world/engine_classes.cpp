/*
 * Makes the engine's base classes and clock known to reflection, so that they can be reached by
 * name. Component, Behaviour and Transform are registered as classes with getter and setter pairs,
 * and the Time values as static fields read through functions, so each read gives the current
 * value.
 */
#include "engine/world/engine_classes.h"

#include "engine/object/reflection.h"
#include "engine/object/transform.h"
#include "engine/world/time.h"

namespace engine {

namespace {
// Adds a static field with no setter. The getter is called once here just to learn its type, so it
// must work at registration and keep returning that type.
void readOnlyClock(const char* name, std::function<Value()> get) {
    StaticFieldInfo f;
    f.name = name;
    f.get = [get](int) { return get(); };
    f.type = get().type();
    addStaticField(std::move(f));
}
} // namespace

void registerEngineClasses() {
    registerClass<Component>();
    // A behaviour's switch as a field, for scene files, scripts and tools.
    ClassBuilder<Behaviour>(const_cast<TypeInfo&>(registerClass<Behaviour>()))
        .property<bool>("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
    // The pose as fields, for scripts and tools (scene files give it on the object).
    ClassBuilder<Transform> transform(const_cast<TypeInfo&>(registerClass<Transform>()));
    // Local and world pose are views of one transform: writing one can change what the others
    // read.
    transform.property<Vector3>("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property<Vector3>("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property<Vector3>("localScale", &Transform::localScale, &Transform::setLocalScale)
        .property<Vector3>("position", &Transform::position, &Transform::setPosition)
        .property<Vector3>("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .property<Quaternion>("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .property<Quaternion>("rotation", &Transform::rotation, &Transform::setRotation);

    // Built by hand because, unlike the clocks below, it has a setter.
    StaticFieldInfo scale;
    scale.name = "Time.timeScale";
    scale.type = ValueType::Float;
    scale.get = [](int) { return Value(Time::timeScale()); };
    scale.set = [](int, const Value& v) { Time::setTimeScale(v.toFloat()); };
    addStaticField(std::move(scale));
    readOnlyClock("Time.time", [] { return Value(Time::time()); });
    readOnlyClock("Time.unscaledTime", [] { return Value(Time::unscaledTime()); });
    readOnlyClock("Time.deltaTime", [] { return Value(Time::deltaTime()); });
    readOnlyClock("Time.frameCount", [] { return Value(Time::frameCount()); });
}

} // namespace engine
