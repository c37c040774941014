/*
 * Turns JSON from scene files into typed Values, steered by a ValueSpec taken from a reflected
 * field or method. jsonToValue enters convert, which switches on the wanted type and calls itself
 * for list elements; binding comes back in through jsonToValue for its argument. References are
 * resolved at once against the ids in scope, so the objects and components they name must already
 * exist. Each mismatch throws a ValueError carrying the path to the offending part, such as
 * "[2].target".
 */
#include "engine/scene_values.h"

#include "engine/binding.h"
#include "engine/game_object.h"

#include <cmath>
#include <limits>

namespace engine {

// The spec points at the field's enum names instead of copying them, so the FieldInfo must outlive
// it. A negative fixed size means no limit on a list's length.
ValueSpec ValueSpec::of(const FieldInfo& field) {
    return {field.type, field.elementType, field.refType, &field.enumNames, field.fixedSize};
}

// An argument type of Null means the method takes none; binding skips such overloads and never
// converts against them.
ValueSpec ValueSpec::argumentOf(const MethodInfo& method) {
    return {method.argType, ValueType::Null, method.argRefType, nullptr, -1};
}

// Names the value in an error message. Objects and lists are only summarised, so a large one can't
// flood the message; strings keep their quotes, which tells "5" from 5.
std::string describeJson(const Json& json) {
    switch (json.type()) {
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list of " + std::to_string(json.size());
    case Json::value_t::null:
        return "null";
    default: {
        std::string text = json.dump();
        // 37 characters and the three dots make exactly 40.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return text;
    }
    }
}

namespace {
// Being noreturn, it lets callers carry on after a failed check without an else or a dummy return
// value.
[[noreturn]] void fail(const std::string& where, const std::string& what, const Json& got) {
    throw ValueError(where, "expected " + what + ", got " + describeJson(got));
}

float number(const Json& json, const std::string& where, const char* what) {
    // Whole numbers pass as well, so 2 is as good as 2.0 for a float.
    if (!json.is_number()) fail(where, what, json);
    return json.get<float>();
}

// [x, y], [x, y, z]: exactly `count` numbers.
void numbers(const Json& json, size_t count, float* out, const std::string& where, const char* what) {
    // The length must match exactly: a missing or extra coordinate is an error, not filled with
    // zero or dropped.
    if (!json.is_array() || json.size() != count) fail(where, what, json);
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) fail(where, what, json);
        out[i] = json[i].get<float>();
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color colorFrom(const Json& json, const std::string& where) {
    const char* what = "a colour [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        // Only 7 or 9 characters pass, so the digits after '#' come in whole pairs and text[i + 1]
        // below stays inside the string.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') fail(where, what, json);
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
            const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) fail(where, what, json);
            // Each pair maps 0..255 to 0..1, and alpha stays 1 when it is left out: "#FF8000"
            // gives 1, about 0.502, 0 and 1.
            parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) fail(where, what, json);
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) fail(where, what, json);
        // List entries are taken as they stand, neither divided by 255 nor clamped, so a list must
        // already use the 0..1 scale of the string form.
        parts[i] = json[i].get<float>();
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

// Shared by object and component references; allowComponent decides whether a "component" key may
// stand beside "ref". Other keys are errors, so that a misspelt key is reported rather than
// ignored.
GameObject* referencedObject(const Json& json, const IdScope& ids, const std::string& where,
                             bool allowComponent) {
    auto ref = json.find("ref");
    if (ref == json.end() || !ref->is_string()) fail(where, "a reference {\"ref\": \"<id>\"}", json);
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "ref" && !(allowComponent && it.key() == "component"))
            throw ValueError(where, "unknown key \"" + it.key() + "\" in a reference");
    const std::string id = ref->get<std::string>();
    auto found = ids.find(id);
    if (found == ids.end()) throw ValueError(where, "no object with id \"" + id + "\" in this file");
    return found->second;
}

Value objectRef(const Json& json, const IdScope& ids, const std::string& where) {
    // null is a valid way to say "no object" and gives an empty reference.
    if (json.is_null()) return Value(Ref<GameObject>());
    if (!json.is_object()) fail(where, "an object reference {\"ref\": \"<id>\"}", json);
    return Value(Ref<GameObject>(referencedObject(json, ids, where, false)));
}

// {"ref": id} takes the first component of the required class; "component" names another.
Component* referencedComponent(const Json& json, const TypeInfo* required, const IdScope& ids,
                               const std::string& where) {
    if (!json.is_object())
        fail(where, "a component reference {\"ref\": \"<id>\", \"component\": \"Class\"}", json);
    GameObject* object = referencedObject(json, ids, where, true);
    // The required class is the default. A class named in the JSON replaces it, but must be that
    // class or derive from it; with no required class the JSON has to name one.
    const TypeInfo* type = required;
    if (auto named = json.find("component"); named != json.end()) {
        if (!named->is_string()) fail(where + ".component", "a class name", *named);
        type = TypeInfo::findByName(named->get<std::string>());
        if (!type)
            throw ValueError(where + ".component", "unknown class \"" + named->get<std::string>() + "\"");
        if (required && !type->isA(*required))
            throw ValueError(where, "a " + type->name() + " is not a " + required->name());
    }
    if (!type) throw ValueError(where, "the reference must name its \"component\"");
    // Looks at the object as it is now, so its components must have been added before references
    // to them are converted.
    Component* component = object->getComponent(*type);
    if (!component)
        throw ValueError(where, "object \"" + object->path() + "\" has no " + type->name() + " component");
    return component;
}

Value componentRef(const Json& json, const TypeInfo* required, const IdScope& ids, const std::string& where) {
    // null is handled here and not in referencedComponent, so a field may be empty while a
    // binding's target may not.
    if (json.is_null()) return Value(Ref<Component>());
    return Value(Ref<Component>(referencedComponent(json, required, ids, where)));
}

// Checks a binding fully while loading: the target component must exist, the method must be known
// on its actual class, and the argument must fit an overload. The result is a list of three:
// component, method name, argument.
Value binding(const Json& json, const IdScope& ids, const std::string& where) {
    if (!json.is_object()) fail(where, "a binding {\"target\": ..., \"method\": \"Name\"}", json);
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
            throw ValueError(where, "unknown key \"" + it.key() + "\" in a binding");
    auto target = json.find("target");
    if (target == json.end()) throw ValueError(where, "the binding has no \"target\"");
    // No class is required of the target, so its reference must name a "component".
    Component* component = referencedComponent(*target, nullptr, ids, where + ".target");
    auto method = json.find("method");
    if (method == json.end() || !method->is_string())
        fail(where + ".method", "a method name", method == json.end() ? Json() : *method);
    const std::string name = method->get<std::string>();
    const TypeInfo& type = component->type();
    const std::vector<const MethodInfo*> overloads = type.findMethods(name);
    if (overloads.empty())
        throw ValueError(where + ".method", "no method \"" + name + "\" on " + type.name());
    auto arg = json.find("arg");
    Value value;
    // A missing "arg" differs from "arg": null. Missing needs an overload without a parameter;
    // null is converted like any other value and can become an empty reference.
    if (arg == json.end()) {
        bool takesNone = false;
        for (const MethodInfo* m : overloads) takesNone = takesNone || m->argType == ValueType::Null;
        if (!takesNone)
            throw ValueError(where, "method \"" + name + "\" of " + type.name() + " needs an \"arg\"");
    } else {
        std::string problem;
        bool matched = false;
        // The first overload whose parameter accepts the argument wins, in the order findMethods
        // gives. With an int overload before a float one, 2 picks the int and 2.5 fails there and
        // goes on to the float.
        for (const MethodInfo* m : overloads) {
            if (m->argType == ValueType::Null) continue;
            try {
                value = jsonToValue(*arg, ValueSpec::argumentOf(*m), ids);
                matched = true;
                break;
            } catch (const ValueError& e) {
                // Only the first mismatch is kept for the message, in case no later overload fits.
                if (problem.empty()) problem = e.what();
            }
        }
        // With no problem recorded, every overload was skipped for having no parameter.
        if (!matched)
            throw ValueError(where + ".arg", problem.empty() ? "method \"" + name + "\" of " + type.name() +
                                                                   " takes no argument"
                                                             : problem);
    }
    // Without an "arg" the third element is a default-constructed Value, so the list has three
    // elements either way.
    return Value(Value::List{Value(Ref<Component>(component)), Value(name), std::move(value)});
}

Value convert(const Json& json, const ValueSpec& spec, const IdScope& ids, const std::string& where) {
    switch (spec.type) {
    case ValueType::Null:
        throw ValueError(where, "this value has no type");
    case ValueType::Bool:
        if (!json.is_boolean()) fail(where, "true or false", json);
        return Value(json.get<bool>());
    case ValueType::Int: {
        if (!json.is_number()) fail(where, "an int", json);
        // Read as a double so that fractions and range can be checked before the cast, which is
        // undefined for values an int can't hold. 3.0 becomes 3; 3.5 and 3000000000 are refused.
        const double d = json.get<double>();
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            fail(where, "an int", json);
        return Value(static_cast<int>(d));
    }
    case ValueType::Float:
        return Value(number(json, where, "a number"));
    case ValueType::String:
        if (!json.is_string()) fail(where, "a string", json);
        return Value(json.get<std::string>());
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
    // Rotations are written as three angles; a list of four quaternion components fails the length
    // check.
    case ValueType::Quaternion: {
        float v[3];
        numbers(json, 3, v, where, "Euler angles [x, y, z] in degrees");
        return Value(Quaternion::Euler(v[0], v[1], v[2]));
    }
    case ValueType::Enum: {
        // An enum is stored as the position of its name: with names Low and High, "High" becomes
        // 1. The order of the registered names must therefore follow the numeric values, starting
        // at 0.
        const std::vector<std::string>& names = *spec.enumNames;
        std::string choices;
        for (const std::string& n : names) choices += (choices.empty() ? "" : ", ") + n;
        if (!json.is_string()) fail(where, "one of " + choices, json);
        const std::string name = json.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return Value(static_cast<int>(i));
        throw ValueError(where, "unknown value \"" + name + "\"; expected one of " + choices);
    }
    case ValueType::Object:
        return objectRef(json, ids, where);
    case ValueType::Component:
        return componentRef(json, spec.refType, ids, where);
    case ValueType::List: {
        if (!json.is_array()) fail(where, "a list", json);
        // The fixed size is an upper limit only; a shorter list is accepted and not padded.
        if (spec.fixedSize >= 0 && json.size() > static_cast<size_t>(spec.fixedSize))
            throw ValueError(where, "at most " + std::to_string(spec.fixedSize) + " elements, got " +
                                        std::to_string(json.size()));
        // The class and enum names carry over to the elements, so lists of references and enums
        // work. The element type of an element is Null, so a list inside a list converts only when
        // it is empty.
        const ValueSpec element{spec.elementType, ValueType::Null, spec.refType, spec.enumNames, -1};
        Value::List list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            list.push_back(convert(json[i], element, ids, where + "[" + std::to_string(i) + "]"));
        return Value(std::move(list));
    }
    case ValueType::Bindings: {
        if (!json.is_array()) fail(where, "a list of bindings", json);
        Value::List list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            list.push_back(binding(json[i], ids, where + "[" + std::to_string(i) + "]"));
        return Value(std::move(list));
    }
    }
    // Reached only by a type the switch has no case for, since each case returns or throws.
    throw ValueError(where, "unsupported type");
}
} // namespace

// The path starts empty, so the location in an error is relative to this value; the caller knows
// which field it belongs to.
Value jsonToValue(const Json& json, const ValueSpec& spec, const IdScope& ids) {
    return convert(json, spec, ids, "");
}

} // namespace engine
