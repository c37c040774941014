/*
 * Stores calls as a target component, a method name and one argument, and runs them by looking the
 * method up in the target's type information. The name is resolved at each invoke, so an unknown
 * method shows up as a log entry then and not when the binding is added. The field traits convert
 * a list to nested value lists and back.
 */
#include "engine/object/binding.h"

#include "engine/core/log.h"

namespace engine {

void BindingList::add(Component* target, std::string method, Value arg) {
    bindings.push_back({Ref<Component>(target), std::move(method), std::move(arg)});
}

bool valueFits(const Value& arg, ValueType type, const TypeInfo* refType) {
    switch (type) {
    case ValueType::Null:
        return arg.isNull();
    case ValueType::Int:
    case ValueType::Enum:
        return arg.is<int>();
    case ValueType::Object:
        return arg.is<Ref<GameObject>>() || arg.isNull();
    case ValueType::Component: {
        if (arg.isNull()) return true;
        if (!arg.is<Ref<Component>>()) return false;
        const TypeInfo* actual = arg.as<Ref<Component>>().type();
        // With no required type, or no type reported by the reference, the argument is accepted;
        // otherwise its type must pass isA.
        return !refType || !actual || actual->isA(*refType);
    }
    default:
        return arg.type() == type;
    }
}

const MethodInfo* findMethodFor(const TypeInfo& type, std::string_view method, const Value& arg) {
    const std::vector<const MethodInfo*> overloads = type.findMethods(method);
    // No argument calls the overload without one, before any that takes a null reference.
    if (arg.isNull())
        for (const MethodInfo* m : overloads)
            if (m->argType == ValueType::Null) return m;
    // The first fitting overload wins, so the order from findMethods decides between several
    // matches.
    for (const MethodInfo* m : overloads)
        if (valueFits(arg, m->argType, m->argRefType)) return m;
    return nullptr;
}

void BindingList::invoke() const {
    // Iterates over a copy because a called method may change this list, which would invalidate
    // the iterators.
    const std::vector<Binding> copy = bindings;
    for (const Binding& b : copy) {
        Component* target = b.target.get();
        // A binding whose target is gone is skipped silently, and the remaining ones still run.
        if (!target) continue;
        const MethodInfo* m = findMethodFor(target->type(), b.method, b.arg);
        if (!m) {
            Log::error("cannot call \"" + b.method + "\" on " + target->type().name() + " of " +
                       target->gameObject()->path() + " with " + b.arg.toString());
            continue;
        }
        m->invoke(*target, b.arg);
    }
}

Value FieldTraits<BindingList>::toValue(const BindingList& list) {
    Value::List out;
    out.reserve(list.bindings.size());
    for (const Binding& b : list.bindings)
        out.push_back(Value(Value::List{Value(b.target), Value(b.method), b.arg}));
    return Value(std::move(out));
}

BindingList FieldTraits<BindingList>::fromValue(const Value& value) {
    BindingList list;
    if (!value.is<Value::List>()) return list;
    for (const Value& item : value.as<Value::List>()) {
        if (!item.is<Value::List>()) continue;
        const Value::List& parts = item.as<Value::List>();
        // Target and method name are required positions; a malformed entry is dropped without
        // failing the whole list.
        if (parts.size() < 2 || !parts[1].is<std::string>()) continue;
        Binding b;
        // A value of another type leaves the default target, but the entry itself is kept.
        if (parts[0].is<Ref<Component>>()) b.target = parts[0].as<Ref<Component>>();
        b.method = parts[1].as<std::string>();
        if (parts.size() > 2) b.arg = parts[2];
        list.bindings.push_back(std::move(b));
    }
    return list;
}

} // namespace engine
