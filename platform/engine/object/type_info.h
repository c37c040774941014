#pragma once
// Run-time class information for components: name, base class, factory and the registered
// fields and methods. Each component class declares itself with VH_COMPONENT(Class, Base).
//
// A class's TypeInfo is built the first time staticType() runs (a function-local static), so
// nothing depends on static-initialisation order across libraries. Classes that scene files
// create by name are registered explicitly (see reflection.h).

#include "engine/object/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Behaviour;
struct RecordInfo;

// A registered field: typed access through Value.
struct FieldInfo {
    std::string name;
    ValueType type = ValueType::Null;        // for lists: ValueType::List
    ValueType elementType = ValueType::Null; // for lists: the type of each element
    const TypeInfo* refType = nullptr;       // for component references: the class required
    std::vector<std::string> enumNames;      // for enumerations: names of values 0, 1, ... ("" for gaps)
    int fixedSize = -1;                      // for arrays: the element count; -1 for lists
    const RecordInfo* record = nullptr;      // for records and lists of them: the record's members
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set; // the value is already of the right type
};

// One member of a record: its name and type as for a field, with access on the record itself.
struct RecordMember {
    std::string name;
    ValueType type = ValueType::Null;
    ValueType elementType = ValueType::Null;
    const TypeInfo* refType = nullptr;
    std::vector<std::string> enumNames;
    int fixedSize = -1;
    const RecordInfo* record = nullptr;
    std::function<Value(const void*)> get;
    std::function<void(void*, const Value&)> set;
};

// A record: a plain struct of named members that a component holds by value (settings grouped
// under one field name, list elements). A Value carries it as a List of its members in order;
// a member that is null in that list is left as it is when the record is set.
struct RecordInfo {
    std::string name;
    std::vector<RecordMember> members;
    // -1 when no member has that name.
    int indexOf(std::string_view member) const {
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].name == member) return static_cast<int>(i);
        return -1;
    }
};

// A registered method with no argument or one.
struct MethodInfo {
    std::string name;
    ValueType argType = ValueType::Null; // Null: takes no argument
    const TypeInfo* argRefType = nullptr;
    std::function<void(Component&, const Value&)> invoke;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    uint32_t id() const { return id_; }

    // True when this is `other` or one of its subclasses.
    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base_)
            if (t == &other) return true;
        return false;
    }
    // Direct subclasses known so far (a class becomes known when its TypeInfo is first built).
    const std::vector<const TypeInfo*>& derived() const { return derived_; }

    bool canCreate() const { return factory_ != nullptr; }
    std::unique_ptr<Component> create() const;

    // Which per-frame hooks the class overrides; the engine only calls those.
    bool hasUpdate() const { return hasUpdate_; }
    bool hasLateUpdate() const { return hasLateUpdate_; }
    bool hasFixedUpdate() const { return hasFixedUpdate_; }
    bool isBehaviour() const { return isBehaviour_; }

    // Registered members, own class first; lookups walk up the base classes.
    const FieldInfo* findField(std::string_view name) const;
    std::vector<const MethodInfo*> findMethods(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const; // the first overload
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    const std::vector<MethodInfo>& ownMethods() const { return methods_; }
    void addField(FieldInfo field);
    void addMethod(MethodInfo method);

    // All TypeInfos built so far, by id.
    static const std::vector<TypeInfo*>& all();
    static const TypeInfo* findByName(std::string_view name);

    // Used by VH_COMPONENT; builds the TypeInfo of C once.
    template <class C, class B> static TypeInfo& define(const char* name);
    static TypeInfo& defineRoot(const char* name); // Component itself

private:
    TypeInfo() = default;
    static TypeInfo& make(const char* name, const TypeInfo* base);

    std::string name_;
    const TypeInfo* base_ = nullptr;
    uint32_t id_ = 0;
    std::vector<const TypeInfo*> derived_;
    Component* (*factory_)() = nullptr;
    bool hasUpdate_ = false, hasLateUpdate_ = false, hasFixedUpdate_ = false, isBehaviour_ = false;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

} // namespace engine

// Declares a component class: its TypeInfo and the virtual accessor. Put it first in the class.
#define VH_COMPONENT(Class, BaseClass)                                                                       \
public:                                                                                                      \
    using Super = BaseClass;                                                                                 \
    static const ::engine::TypeInfo& staticType() {                                                          \
        static const ::engine::TypeInfo& info = ::engine::TypeInfo::define<Class, BaseClass>(#Class);        \
        return info;                                                                                         \
    }                                                                                                        \
    const ::engine::TypeInfo& type() const override {                                                        \
        return staticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:
