/*
 * Keeps two tables, static fields and static methods, keyed by full names such as
 * "Time.timeScale", and fills in the engine's own entries. The add functions write to the tables
 * and the find functions look names up, giving null for a name not yet added.
 * registerEngineClasses() therefore has to run before the clock fields can be found.
 */
#include "engine/reflection.h"

#include "engine/time.h"
#include "engine/transform.h"

#include <map>
#include <unordered_set>

namespace engine {

namespace detail {
bool markReflected(const TypeInfo& info) {
    static std::unordered_set<const TypeInfo*> done;
    // insert() reports true only the first time, so a caller can tell whether this TypeInfo still
    // has to be described. Identity is the address, not the class name.
    return done.insert(&info).second;
}
} // namespace detail

namespace {
std::map<std::string, StaticFieldInfo, std::less<>>& staticFields() {
    // Built on first use, so registration works even from another file's static initialisers.
    // std::less<> lets a string_view be looked up without making a string.
    static std::map<std::string, StaticFieldInfo, std::less<>> fields;
    return fields;
}
std::map<std::string, StaticMethodInfo, std::less<>>& staticMethods() {
    static std::map<std::string, StaticMethodInfo, std::less<>> methods;
    return methods;
}
} // namespace

void addStaticField(StaticFieldInfo field) {
    std::string name = field.name;
    // A name added again replaces the earlier entry in place. Map nodes do not move, so pointers
    // from findStaticField() stay valid as the table grows.
    staticFields()[name] = std::move(field);
}

void addStaticMethod(StaticMethodInfo method) {
    std::string name = method.name;
    staticMethods()[name] = std::move(method);
}

const StaticFieldInfo* findStaticField(std::string_view name) {
    auto it = staticFields().find(name);
    return it == staticFields().end() ? nullptr : &it->second;
}

const StaticMethodInfo* findStaticMethod(std::string_view name) {
    auto it = staticMethods().find(name);
    return it == staticMethods().end() ? nullptr : &it->second;
}

namespace {
void readOnlyClock(const char* name, std::function<Value()> get) {
    StaticFieldInfo f;
    f.name = name;
    f.get = [get](int) { return get(); };
    // Calls the getter once at registration, just to learn the type of its result. No setter is
    // assigned.
    f.type = get().type();
    addStaticField(std::move(f));
}
} // namespace

void registerEngineClasses() {
    registerClass<Component>();
    registerClass<Behaviour>();
    // The pose as fields, for scripts and tools (scene files give it on the object).
    ClassBuilder<Transform> transform(const_cast<TypeInfo&>(registerClass<Transform>()));
    transform.property<Vector3>("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property<Vector3>("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property<Vector3>("localScale", &Transform::localScale, &Transform::setLocalScale)
        .property<Vector3>("position", &Transform::position, &Transform::setPosition)
        .property<Vector3>("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles);

    StaticFieldInfo scale;
    scale.name = "Time.timeScale";
    scale.type = ValueType::Float;
    scale.get = [](int) { return Value(Time::timeScale()); };
    // Goes through toFloat(), so an int works as well: 2 sets 2.0.
    scale.set = [](int, const Value& v) { Time::setTimeScale(v.toFloat()); };
    addStaticField(std::move(scale));
    readOnlyClock("Time.time", [] { return Value(Time::time()); });
    readOnlyClock("Time.unscaledTime", [] { return Value(Time::unscaledTime()); });
    readOnlyClock("Time.deltaTime", [] { return Value(Time::deltaTime()); });
    readOnlyClock("Time.frameCount", [] { return Value(Time::frameCount()); });
}

} // namespace engine
