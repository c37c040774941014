/*
 * Turns parsed JSON into typed engine values, checking them against a ValueShape and resolving
 * object ids through an IdScope. jsonToValue starts convert, which switches on the shape's type
 * and calls itself for list elements and record members; references and bindings have helpers of
 * their own, and a binding's argument goes back through jsonToValue. No state is kept between
 * calls, so the scope has to hold the referenced objects before a reference to them is converted.
 * A value that does not fit throws ValueError, whose `where` gives the path inside the value.
 */
#include "engine/scene/detail/scene_values.h"

#include "engine/object/binding.h"
#include "engine/object/game_object.h"

#include <cmath>
#include <limits>

namespace engine {

// The shape borrows the enum names and the other pointers of the description, so it must not
// outlive `field`.
ValueShape ValueShape::of(const FieldInfo& field) {
    return {field.type, field.elementType, field.refType, &field.enumNames, field.fixedSize, field.record};
}

ValueShape ValueShape::of(const RecordMember& member) {
    return {member.type,       member.elementType, member.refType,
            &member.enumNames, member.fixedSize,   member.record};
}

ValueShape ValueShape::argumentOf(const MethodInfo& method) {
    return {method.argType, ValueType::Null, method.argRefType, nullptr, -1};
}

std::string describeJson(JsonValue json) {
    switch (json.kind()) {
    case JsonValue::Kind::Object:
        return "an object";
    case JsonValue::Kind::Array:
        return "a list of " + std::to_string(json.size());
    default: {
        std::string text = json.dump();
        // A cut text is 37 characters plus three dots, so messages show at most 40 characters of a
        // value.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return text;
    }
    }
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

namespace {
[[noreturn]] void fail(const std::string& where, const std::string& what, JsonValue got) {
    throw ValueError(where, "expected " + what + ", got " + describeJson(got));
}

float number(JsonValue json, const std::string& where, const char* what) {
    if (!json.isNumber()) fail(where, what, json);
    return static_cast<float>(json.asNumber());
}

// [x, y], [x, y, z]: exactly `count` numbers.
void numbers(JsonValue json, size_t count, float* out, const std::string& where, const char* what) {
    // The length is checked before anything is written, so `out` needs room for just `count`
    // floats. On a bad element it may already be partly filled.
    if (!json.isArray() || json.size() != count) fail(where, what, json);
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].isNumber()) fail(where, what, json);
        out[i] = static_cast<float>(json[i].asNumber());
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color colorFrom(JsonValue json, const std::string& where) {
    const char* what = "a colour [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
    // Alpha starts at 1, so the three-part forms give an opaque colour.
    float parts[4] = {0, 0, 0, 1};
    if (json.isString()) {
        const std::string_view text = json.asString();
        // Only 7 or 9 characters pass, which leaves whole pairs after the '#', so text[i + 1]
        // below stays in range.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') fail(where, what, json);
        for (size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
            const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) fail(where, what, json);
            // Two digits make 0 to 255, scaled to 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
            parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    if (!json.isArray() || (json.size() != 3 && json.size() != 4)) fail(where, what, json);
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].isNumber()) fail(where, what, json);
        // List parts are taken as written, neither divided by 255 nor clamped, so 1 is a full
        // channel here.
        parts[i] = static_cast<float>(json[i].asNumber());
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

GameObject* referencedObject(JsonValue json, const IdScope& ids, const std::string& where,
                             bool allowComponent) {
    JsonValue ref = json.find("ref");
    if (!ref.isString()) fail(where, "a reference {\"ref\": \"<id>\"}", json);
    for (size_t i = 0; i < json.size(); ++i)
        if (json.keyAt(i) != "ref" && !(allowComponent && json.keyAt(i) == "component"))
            throw ValueError(where, "unknown key " + inQuotes(json.keyAt(i)) + " in a reference");
    auto found = ids.find(std::string(ref.asString()));
    if (found == ids.end())
        throw ValueError(where, "no object with id " + inQuotes(ref.asString()) + " in this file");
    return found->second;
}

Value objectRef(JsonValue json, const IdScope& ids, const std::string& where) {
    if (json.isNull()) return Value(Ref<GameObject>());
    if (!json.isObject()) fail(where, "an object reference {\"ref\": \"<id>\"}", json);
    return Value(Ref<GameObject>(referencedObject(json, ids, where, false)));
}

// {"ref": id} takes the first component of the required class; "component" names another.
Component* referencedComponent(JsonValue json, const TypeInfo* required, const IdScope& ids,
                               const std::string& where) {
    if (!json.isObject())
        fail(where, "a component reference {\"ref\": \"<id>\", \"component\": \"Class\"}", json);
    GameObject* object = referencedObject(json, ids, where, true);
    const TypeInfo* type = required;
    if (JsonValue named = json.find("component")) {
        if (!named.isString()) fail(where + ".component", "a class name", named);
        type = TypeInfo::findByName(named.asString());
        if (!type) throw ValueError(where + ".component", "unknown class " + inQuotes(named.asString()));
        // A named class may narrow the required one but not leave it: a class derived from
        // `required` passes, an unrelated one is refused even if the object has it.
        if (required && !type->isA(*required))
            throw ValueError(where, "a " + type->name() + " is not a " + required->name());
    }
    // Reached without a class when the caller requires none, as for a binding's target, and the
    // JSON names none.
    if (!type) throw ValueError(where, "the reference must name its \"component\"");
    Component* component = object->getComponent(*type);
    if (!component)
        throw ValueError(where,
                         "object " + inQuotes(object->path()) + " has no " + type->name() + " component");
    return component;
}

Value componentRef(JsonValue json, const TypeInfo* required, const IdScope& ids, const std::string& where) {
    // Null is accepted here and not in referencedComponent, so a field may be empty while a
    // binding's target may not.
    if (json.isNull()) return Value(Ref<Component>());
    return Value(Ref<Component>(referencedComponent(json, required, ids, where)));
}

// Checks the keys, resolves the target component, then picks the method overload that suits "arg".
// The result is a list of three: component, method name and argument, where the argument stays a
// default Value if none is given.
Value binding(JsonValue json, const IdScope& ids, const std::string& where) {
    if (!json.isObject()) fail(where, "a binding {\"target\": ..., \"method\": \"Name\"}", json);
    for (size_t i = 0; i < json.size(); ++i)
        if (json.keyAt(i) != "target" && json.keyAt(i) != "method" && json.keyAt(i) != "arg")
            throw ValueError(where, "unknown key " + inQuotes(json.keyAt(i)) + " in a binding");
    JsonValue target = json.find("target");
    if (!target) throw ValueError(where, "the binding has no \"target\"");
    Component* component = referencedComponent(target, nullptr, ids, where + ".target");
    JsonValue method = json.find("method");
    if (!method.isString()) fail(where + ".method", "a method name", method);
    const std::string name(method.asString());
    const TypeInfo& type = component->type();
    const std::vector<const MethodInfo*> overloads = type.findMethods(name);
    if (overloads.empty())
        throw ValueError(where + ".method", "no method " + inQuotes(name) + " on " + type.name());
    JsonValue arg = json.find("arg");
    Value value;
    if (!arg) {
        bool takesNone = false;
        for (const MethodInfo* m : overloads) takesNone = takesNone || m->argType == ValueType::Null;
        if (!takesNone)
            throw ValueError(where, "method " + inQuotes(name) + " of " + type.name() + " needs an \"arg\"");
    } else {
        std::string problem;
        bool matched = false;
        // The overloads are tried in the order findMethods gives them and the first that can
        // convert the argument wins, so that order decides when several fit, such as an int and a
        // float overload for 3.
        for (const MethodInfo* m : overloads) {
            if (m->argType == ValueType::Null) continue;
            try {
                value = jsonToValue(arg, ValueShape::argumentOf(*m), ids);
                matched = true;
                break;
            } catch (const ValueError& e) {
                // A failed try is not yet an error, as a later overload may fit; the first message
                // is kept for the case that none does.
                if (problem.empty()) problem = e.what();
            }
        }
        // `problem` is empty here only if every overload was skipped for taking no argument.
        if (!matched)
            throw ValueError(where + ".arg", problem.empty() ? "method " + inQuotes(name) + " of " +
                                                                   type.name() + " takes no argument"
                                                             : problem);
    }
    return Value(Value::List{Value(Ref<Component>(component)), Value(name), std::move(value)});
}

// Each case returns a value or throws. `where` is the path so far: records extend it on the way
// down, lists add their part in a catch block on the way up.
Value convert(JsonValue json, const ValueShape& shape, const IdScope& ids, const std::string& where) {
    switch (shape.type) {
    case ValueType::Null:
        throw ValueError(where, "this value has no type");
    case ValueType::Bool:
        if (!json.isBool()) fail(where, "true or false", json);
        return Value(json.asBool());
    case ValueType::Int: {
        if (!json.isNumber()) fail(where, "an int", json);
        const double d = json.asNumber();
        // The range is tested before the cast because converting a double outside int's range is
        // undefined behaviour. 3.0 passes and becomes 3; 2.5 and NaN fail the trunc comparison.
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            fail(where, "an int", json);
        return Value(static_cast<int>(d));
    }
    case ValueType::Float:
        return Value(number(json, where, "a number"));
    case ValueType::String:
        if (!json.isString()) fail(where, "a string", json);
        return Value(std::string(json.asString()));
    case ValueType::Vector2: {
        float v[2];
        numbers(json, 2, v, where, "a vector [x, y]");
        return Value(Vector2{v[0], v[1]});
    }
    case ValueType::Vector3: {
        float v[3];
        numbers(json, 3, v, where, "a vector [x, y, z]");
        return Value(Vector3{v[0], v[1], v[2]});
    }
    case ValueType::Color:
        return Value(colorFrom(json, where));
    case ValueType::Quaternion: {
        float v[3];
        numbers(json, 3, v, where, "Euler angles [x, y, z] in degrees");
        return Value(Quaternion::Euler(v[0], v[1], v[2]));
    }
    case ValueType::Enum: {
        // Values without a name (gaps in a sparse enumeration) are never chosen.
        const std::vector<std::string>& names = *shape.enumNames;
        std::string choices;
        for (const std::string& n : names)
            if (!n.empty()) choices += (choices.empty() ? "" : ", ") + n;
        if (!json.isString()) fail(where, "one of " + choices, json);
        const std::string_view name = json.asString();
        // The value is the name's position in the list, not a number from the file: with Low, Mid,
        // High, "High" gives 2.
        for (size_t i = 0; i < names.size(); ++i)
            if (!names[i].empty() && names[i] == name) return Value(static_cast<int>(i));
        throw ValueError(where, "unknown value " + inQuotes(name) + "; expected one of " + choices);
    }
    case ValueType::Object:
        return objectRef(json, ids, where);
    case ValueType::Component:
        return componentRef(json, shape.refType, ids, where);
    case ValueType::List: {
        if (!json.isArray()) fail(where, "a list", json);
        // fixedSize is an upper limit and a negative one means none: with 4, a list of 3 passes
        // and one of 5 fails.
        if (shape.fixedSize >= 0 && json.size() > static_cast<size_t>(shape.fixedSize))
            throw ValueError(where, "at most " + std::to_string(shape.fixedSize) + " elements, got " +
                                        std::to_string(json.size()));
        // An element's own element type is Null, so a list inside a list ends in the "has no type"
        // error once it has an element.
        const ValueShape element = shape.element();
        Value::List list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            try {
                list.push_back(convert(json[i], element, ids, ""));
            } catch (ValueError& e) {
                // Changing the caught object and rethrowing it keeps one exception through all
                // levels: a bad member "speed" in element 2 arrives as ".speed" and leaves as
                // "[2].speed".
                e.where = where + "[" + std::to_string(i) + "]" + e.where;
                throw;
            }
        }
        return Value(std::move(list));
    }
    case ValueType::Record: {
        const RecordInfo& record = *shape.record;
        if (!json.isObject()) fail(where, "a " + record.name + " record {\"member\": value, ...}", json);
        // One slot per member in the record's order, whatever the order of the keys, so a consumer
        // can match them by index.
        Value::List members(record.members.size()); // null: left as it is
        for (size_t i = 0; i < json.size(); ++i) {
            const std::string key(json.keyAt(i));
            const int index = record.indexOf(key);
            if (index < 0)
                throw ValueError(where + "." + key, "no member " + inQuotes(key) + " in " + record.name);
            const RecordMember& member = record.members[static_cast<size_t>(index)];
            // For a record of members a and b, {"b": 5} gives [null, 5].
            members[static_cast<size_t>(index)] =
                convert(json[i], ValueShape::of(member), ids, where + "." + key);
        }
        return Value(std::move(members));
    }
    case ValueType::Bindings: {
        if (!json.isArray()) fail(where, "a list of bindings", json);
        Value::List list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            try {
                list.push_back(binding(json[i], ids, ""));
            } catch (ValueError& e) {
                e.where = where + "[" + std::to_string(i) + "]" + e.where;
                throw;
            }
        }
        return Value(std::move(list));
    }
    }
    throw ValueError(where, "unsupported type");
}
} // namespace

Value jsonToValue(JsonValue json, const ValueShape& shape, const IdScope& ids) {
    return convert(json, shape, ids, "");
}

} // namespace engine
