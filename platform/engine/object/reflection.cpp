/*
 * Holds the registries of static fields and methods by name, and the set of classes already
 * reflected. Each lives in a function-local static, so it is ready even when registration runs
 * during static initialization.
 */
#include "engine/object/reflection.h"

#include <map>
#include <unordered_set>

namespace engine {

namespace detail {
bool markReflected(const TypeInfo& info) {
    static std::unordered_set<const TypeInfo*> done;
    // True only the first time a class is passed.
    return done.insert(&info).second;
}
} // namespace detail

namespace {
std::map<std::string, StaticFieldInfo, std::less<>>& staticFields() {
    static std::map<std::string, StaticFieldInfo, std::less<>> fields;
    return fields;
}
std::map<std::string, StaticMethodInfo, std::less<>>& staticMethods() {
    static std::map<std::string, StaticMethodInfo, std::less<>> methods;
    return methods;
}
} // namespace

void addStaticField(StaticFieldInfo field) {
    // Copied first, because the move below takes the field's own name. Registering a name again
    // replaces the earlier entry.
    std::string name = field.name;
    staticFields()[name] = std::move(field);
}

void addStaticMethod(StaticMethodInfo method) {
    std::string name = method.name;
    staticMethods()[name] = std::move(method);
}

const StaticFieldInfo* findStaticField(std::string_view name) {
    auto it = staticFields().find(name);
    // Map nodes do not move, so the pointer survives later additions.
    return it == staticFields().end() ? nullptr : &it->second;
}

const StaticMethodInfo* findStaticMethod(std::string_view name) {
    auto it = staticMethods().find(name);
    return it == staticMethods().end() ? nullptr : &it->second;
}

} // namespace engine
