/*
 * Keeps one process-wide registry of component classes and answers lookups of classes, fields and
 * methods by name. make enters each class in the registry and links it to its base, and member
 * lookups follow those base links upwards. The TypeInfos are never freed here, so pointers to them
 * stay valid.
 */
#include "engine/object/type_info.h"

#include "engine/core/log.h"
#include "engine/object/component.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {
struct Registry {
    std::deque<TypeInfo*> storage;
    std::vector<TypeInfo*> byId;
    std::unordered_map<std::string, TypeInfo*> byName;
};
Registry& registry() {
    // Built on first use, so a class can register from any library whatever the static
    // initialisation order.
    static Registry r;
    return r;
}
} // namespace

TypeInfo& TypeInfo::make(const char* name, const TypeInfo* base) {
    Registry& r = registry();
    auto* info = new TypeInfo();
    info->name_ = name;
    info->base_ = base;
    // The id is the class's index in byId, so it follows the order in which classes are first
    // built and can differ between runs.
    info->id_ = static_cast<uint32_t>(r.byId.size());
    r.byId.push_back(info);
    // Scene files and delayed calls find classes by name: a second class of the same name
    // would silently never be found.
    if (!r.byName.emplace(info->name_, info).second)
        Log::error("two component classes are named " + info->name_ + ": lookups by name find the first");
    if (base) const_cast<TypeInfo*>(base)->derived_.push_back(info);
    return *info;
}

TypeInfo& TypeInfo::defineRoot(const char* name) {
    return make(name, nullptr);
}

const std::vector<TypeInfo*>& TypeInfo::all() {
    return registry().byId;
}

const TypeInfo* TypeInfo::findByName(std::string_view name) {
    auto& byName = registry().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeInfo::create() const {
    // Null when the class has no factory; canCreate tells beforehand.
    return std::unique_ptr<Component>(factory_ ? factory_() : nullptr);
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
    // The nearest class wins, so a subclass field hides a base field of the same name. The result
    // points into fields_, and a later addField on that class may invalidate it.
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

std::vector<const MethodInfo*> TypeInfo::findMethods(std::string_view name) const {
    std::vector<const MethodInfo*> out;
    // Own methods come before inherited ones, and a base method with the same name and argument is
    // listed too.
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) out.push_back(&m);
    return out;
}

const MethodInfo* TypeInfo::findMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

void TypeInfo::addField(FieldInfo field) {
    for (FieldInfo& f : fields_)
        if (f.name == field.name) {
            // Registering a name again replaces the entry in place, keeping its position in the
            // field order.
            f = std::move(field);
            return;
        }
    fields_.push_back(std::move(field));
}

void TypeInfo::addMethod(MethodInfo method) {
    for (MethodInfo& m : methods_)
        if (m.name == method.name && m.argType == method.argType) {
            m = std::move(method);
            return;
        }
    methods_.push_back(std::move(method));
}

} // namespace engine
