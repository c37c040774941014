/*
 * Names the value types and turns a dynamically typed value into a bool, an int, a float or
 * readable text. The conversions and toString() go by the alternative the variant holds, which
 * type() maps to a ValueType. A conversion with no rule for that alternative gives false or zero
 * instead of failing. toString() calls itself for the items of a list, so nested lists print
 * whole.
 */
#include "engine/object/value.h"

#include "engine/core/portable/float_chars.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {

const char* valueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Null:
        return "none";
    case ValueType::Bool:
        return "bool";
    case ValueType::Int:
        return "int";
    case ValueType::Float:
        return "float";
    case ValueType::String:
        return "string";
    case ValueType::Vector2:
        return "Vector2";
    case ValueType::Vector3:
        return "Vector3";
    case ValueType::Color:
        return "Color";
    case ValueType::Quaternion:
        return "Quaternion";
    case ValueType::Enum:
        return "enumeration";
    case ValueType::Object:
        return "object reference";
    case ValueType::Component:
        return "component reference";
    case ValueType::List:
        return "list";
    case ValueType::Bindings:
        return "binding list";
    case ValueType::Record:
        return "record";
    }
    return "?";
}

ValueType Value::type() const {
    // The order must follow the alternatives of Storage, since the variant's index picks the
    // entry: index 9 is Ref<GameObject>, so it gives Object. Enum, Bindings and Record have no
    // entry because they are stored as Int or List, and the value alone can't tell them apart.
    static constexpr ValueType byIndex[] = {ValueType::Null,    ValueType::Bool,      ValueType::Int,
                                            ValueType::Float,   ValueType::String,    ValueType::Vector2,
                                            ValueType::Vector3, ValueType::Color,     ValueType::Quaternion,
                                            ValueType::Object,  ValueType::Component, ValueType::List};
    return byIndex[data_.index()];
}

bool Value::toBool() const {
    if (is<bool>()) return as<bool>();
    if (is<int>()) return as<int>() != 0;
    return false;
}
int Value::toInt() const {
    if (is<int>()) return as<int>();
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (is<float>()) return static_cast<int>(as<float>());
    if (is<bool>()) return as<bool>() ? 1 : 0;
    return 0;
}
float Value::toFloat() const {
    if (is<float>()) return as<float>();
    if (is<int>()) return static_cast<float>(as<int>());
    return 0.0f;
}

namespace {
std::string floatText(float f) {
    char buffer[32];
    auto result = engine::toChars(buffer, buffer + sizeof buffer, f);
    // The text ends at result.ptr; the string is not built from a terminating zero.
    return std::string(buffer, result.ptr);
}
std::string objectText(const GameObject* object) {
    return object ? "@" + object->path() : "none";
}
} // namespace

std::string Value::toString() const {
    switch (type()) {
    case ValueType::Null:
        return "none";
    case ValueType::Bool:
        return as<bool>() ? "true" : "false";
    case ValueType::Int:
        return std::to_string(as<int>());
    case ValueType::Float:
        return floatText(as<float>());
    case ValueType::String:
        return "\"" + as<std::string>() + "\"";
    case ValueType::Vector2: {
        auto v = as<Vector2>();
        return "[" + floatText(v.x) + "," + floatText(v.y) + "]";
    }
    case ValueType::Vector3: {
        auto v = as<Vector3>();
        return "[" + floatText(v.x) + "," + floatText(v.y) + "," + floatText(v.z) + "]";
    }
    case ValueType::Color: {
        auto c = as<Color>();
        return "[" + floatText(c.r) + "," + floatText(c.g) + "," + floatText(c.b) + "," + floatText(c.a) +
               "]";
    }
    case ValueType::Quaternion: {
        // Printed as three Euler angles, so the text has the same form as a Vector3's.
        auto e = as<Quaternion>().eulerAngles();
        return "[" + floatText(e.x) + "," + floatText(e.y) + "," + floatText(e.z) + "]";
    }
    case ValueType::Object:
        return objectText(as<Ref<GameObject>>().get());
    case ValueType::Component: {
        const Component* c = as<Ref<Component>>().get();
        // The owner's text comes first, then the class name, in the form @PATH:NAME.
        return c ? objectText(c->gameObject()) + ":" + c->type().name() : "none";
    }
    case ValueType::List: {
        std::string text = "[";
        for (const Value& item : as<List>()) {
            // Longer than the opening bracket means an item is already in. This works because no
            // item prints as empty text: even an empty string has its two quotes.
            if (text.size() > 1) text += ",";
            text += item.toString();
        }
        return text + "]";
    }
    // type() returns none of these three; they are listed so that the switch names every
    // ValueType.
    case ValueType::Enum:
    case ValueType::Bindings:
    case ValueType::Record:
        break;
    }
    return "?";
}

} // namespace engine
