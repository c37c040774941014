/*
 * Checks, converts, compares and prints the values that scripts write, led by a ValueShape that
 * gives the wanted type. checkLiteral consults the literal and the known classes but not the
 * world, and answers with an empty text or a complaint. literalToValue relies on that check: it
 * reads numbers and elements without testing them again, so it needs a literal that passed for the
 * same shape. It looks up paths through objectAt in the current world. sameValue then compares a
 * live value with a converted one.
 */
#include "runner/script_values.h"

#include "engine/object/game_object.h"
#include "engine/world/world.h"

#include <cmath>
#include <limits>

namespace engine::runner {

namespace {
constexpr float kTolerance = 1e-4f;
using Kind = Literal::Kind;

// A Quaternion counts 3 because scripts write a rotation as three Euler angles, not as four
// components; literalToValue turns them into a quaternion.
size_t vectorSize(ValueType type) {
    switch (type) {
    case ValueType::Vector2:
        return 2;
    case ValueType::Vector3:
    case ValueType::Quaternion:
        return 3;
    default:
        return 0;
    }
}

// The range test keeps literalToValue's cast to int defined: 3.0 passes, 2.5 fails on trunc, and
// 3e9 is whole but above the int maximum of 2147483647. NaN fails because it never equals itself.
bool isWholeNumber(const Literal& lit) {
    return lit.kind == Kind::Number && std::trunc(lit.number) == lit.number &&
           lit.number >= std::numeric_limits<int>::min() && lit.number <= std::numeric_limits<int>::max();
}

// The tolerance is absolute, the same at every magnitude: 0.5 and 0.50005 match, 0.5 and 0.5002 do
// not. NaN is near nothing, not even NaN.
bool near(float a, float b) {
    return std::fabs(a - b) <= kTolerance;
}
} // namespace

std::string checkLiteral(const Literal& lit, const ValueShape& shape) {
    const std::string got = " (got " + lit.source + ")";
    switch (shape.type) {
    case ValueType::Bool:
        return lit.kind == Kind::Bool ? "" : "expected true or false" + got;
    case ValueType::Int:
        return isWholeNumber(lit) ? "" : "expected a whole number" + got;
    case ValueType::Float:
        return lit.kind == Kind::Number ? "" : "expected a number" + got;
    case ValueType::String:
        return lit.kind == Kind::String ? "" : "expected a string in double quotes" + got;
    case ValueType::Vector2:
    case ValueType::Vector3:
    case ValueType::Quaternion:
        return lit.kind == Kind::Vector && lit.elements.size() == vectorSize(shape.type)
                   ? ""
                   : "expected [" + std::string(vectorSize(shape.type) == 2 ? "x,y" : "x,y,z") + "]" + got;
    case ValueType::Color:
        return lit.kind == Kind::Vector && (lit.elements.size() == 3 || lit.elements.size() == 4)
                   ? ""
                   : "expected a colour [r,g,b] or [r,g,b,a]" + got;
    case ValueType::Enum: {
        // A whole number passes without a look at the names. A word must match a name exactly;
        // empty names are gaps in the numbering, so they are neither matched nor listed in the
        // message.
        if (isWholeNumber(lit)) return "";
        if (lit.kind == Kind::Word || lit.kind == Kind::String)
            for (const std::string& name : *shape.enumNames)
                if (!name.empty() && name == lit.text) return "";
        std::string names;
        for (const std::string& name : *shape.enumNames)
            if (!name.empty()) names += (names.empty() ? "" : ", ") + name;
        return "expected one of " + names + got;
    }
    case ValueType::Object:
        return lit.kind == Kind::Object || lit.kind == Kind::None ? "" : "expected @PATH or none" + got;
    case ValueType::Component: {
        // A bare @PATH passes without a class: literalToValue then looks for shape.refType on the
        // object. A class that is named needs no object to be checked, so an unknown or unrelated
        // one is reported here rather than at the lookup.
        if (lit.kind == Kind::None || lit.kind == Kind::Object) return "";
        if (lit.kind != Kind::Component) return "expected @PATH:CLASS or none" + got;
        const TypeInfo* type = TypeInfo::findByName(lit.className);
        if (!type) return "unknown class \"" + lit.className + "\"";
        if (shape.refType && !type->isA(*shape.refType))
            return "a " + type->name() + " is not a " + shape.refType->name();
        return "";
    }
    case ValueType::List: {
        if (lit.kind != Kind::Vector) return "expected a list [a,b,...] of numbers" + got;
        if (shape.elementType != ValueType::Int && shape.elementType != ValueType::Float)
            return "only lists of numbers can be written in a script";
        if (shape.elementType == ValueType::Int)
            for (double e : lit.elements)
                if (std::trunc(e) != e) return "expected whole numbers" + got;
        return "";
    }
    // Null, Bindings and Record are refused whatever the literal, which is why literalToValue has
    // no conversion for them.
    case ValueType::Null:
        return "this takes no value";
    case ValueType::Bindings:
        return "binding lists cannot be written in a script";
    case ValueType::Record:
        return "a record is written member by member: FIELD.MEMBER";
    }
    return "unsupported type";
}

GameObject* objectAt(const std::string& path) {
    World* world = World::current();
    return world && !path.empty() ? world->findByPath(path) : nullptr;
}

bool literalToValue(const Literal& lit, const ValueShape& shape, Value& out, std::string& missing) {
    auto f = [&](size_t i) { return static_cast<float>(lit.elements[i]); };
    switch (shape.type) {
    case ValueType::Bool:
        out = Value(lit.boolean);
        return true;
    case ValueType::Int:
        out = Value(static_cast<int>(lit.number));
        return true;
    case ValueType::Float:
        out = Value(static_cast<float>(lit.number));
        return true;
    case ValueType::String:
        out = Value(lit.text);
        return true;
    case ValueType::Vector2:
        out = Value(Vector2{f(0), f(1)});
        return true;
    case ValueType::Vector3:
        out = Value(Vector3{f(0), f(1), f(2)});
        return true;
    case ValueType::Quaternion:
        out = Value(Quaternion::Euler(f(0), f(1), f(2)));
        return true;
    case ValueType::Color:
        // Three elements mean an opaque colour: [1,0,0] becomes (1, 0, 0, 1).
        out = Value(Color{f(0), f(1), f(2), lit.elements.size() == 4 ? f(3) : 1.0f});
        return true;
    case ValueType::Enum:
        if (lit.kind == Kind::Number) {
            out = Value(static_cast<int>(lit.number));
            return true;
        }
        // The index of the name is the value: with names "Off", "", "On", the word On gives 2. If
        // a name occurs twice the later index wins. A word that matches none would return true
        // with `out` unchanged, a case checkLiteral has already turned away.
        for (size_t i = 0; i < shape.enumNames->size(); ++i)
            if (!(*shape.enumNames)[i].empty() && (*shape.enumNames)[i] == lit.text)
                out = Value(static_cast<int>(i));
        return true;
    case ValueType::Object:
    case ValueType::Component: {
        // none is a value in its own right, an empty reference of the matching kind, so it
        // succeeds without a lookup.
        if (lit.kind == Kind::None) {
            out = shape.type == ValueType::Object ? Value(Ref<GameObject>()) : Value(Ref<Component>());
            return true;
        }
        GameObject* object = objectAt(lit.text);
        if (!object) {
            missing = "no object at " + lit.text;
            return false;
        }
        if (shape.type == ValueType::Object) {
            out = Value(Ref<GameObject>(object));
            return true;
        }
        // The class comes from the script in @PATH:CLASS and from the shape in a bare @PATH. With
        // neither, type is null and the message falls back to "no component on PATH".
        const TypeInfo* type =
            lit.kind == Kind::Component ? TypeInfo::findByName(lit.className) : shape.refType;
        Component* component = type ? object->getComponent(*type) : nullptr;
        if (!component) {
            missing = "no " + (type ? type->name() : std::string("component")) + " on " + lit.text;
            return false;
        }
        out = Value(Ref<Component>(component));
        return true;
    }
    case ValueType::List: {
        Value::List list;
        for (double e : lit.elements)
            list.push_back(shape.elementType == ValueType::Int ? Value(static_cast<int>(e))
                                                               : Value(static_cast<float>(e)));
        out = Value(std::move(list));
        return true;
    }
    case ValueType::Null:
    case ValueType::Bindings:
    case ValueType::Record:
        break;
    }
    return false;
}

// The cases that unpack with as<> test `actual` first, and a mismatch counts as unequal.
// `expected` is not tested: it must already have the shape's type, as literalToValue makes it.
bool sameValue(const Value& actual, const Value& expected, const ValueShape& shape) {
    switch (shape.type) {
    case ValueType::Float:
        return near(actual.toFloat(), expected.toFloat());
    case ValueType::Int:
    case ValueType::Enum:
        return actual.toInt() == expected.toInt();
    case ValueType::Vector2: {
        if (!actual.is<Vector2>()) return false;
        const Vector2 a = actual.as<Vector2>(), b = expected.as<Vector2>();
        return near(a.x, b.x) && near(a.y, b.y);
    }
    case ValueType::Vector3: {
        if (!actual.is<Vector3>()) return false;
        const Vector3 a = actual.as<Vector3>(), b = expected.as<Vector3>();
        return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
    }
    case ValueType::Color: {
        if (!actual.is<Color>()) return false;
        const Color a = actual.as<Color>(), b = expected.as<Color>();
        return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
    }
    // q and -q are the same rotation, hence the fabs. For unit quaternions the dot product is the
    // cosine of half the angle between them, so a limit of 1e-4 accepts a difference of about 1.6
    // degrees.
    case ValueType::Quaternion:
        // The same rotation, however its angles are written.
        return actual.is<Quaternion>() &&
               1.0f - std::fabs(Quaternion::Dot(actual.as<Quaternion>(), expected.as<Quaternion>())) <=
                   kTolerance;
    case ValueType::Object:
        return actual.is<Ref<GameObject>>() &&
               actual.as<Ref<GameObject>>().get() == expected.as<Ref<GameObject>>().get();
    case ValueType::Component:
        return actual.is<Ref<Component>>() &&
               actual.as<Ref<Component>>().get() == expected.as<Ref<Component>>().get();
    case ValueType::List: {
        if (!actual.is<Value::List>()) return false;
        const Value::List& a = actual.as<Value::List>();
        const Value::List& b = expected.as<Value::List>();
        if (a.size() != b.size()) return false;
        // The elements are compared under a shape of their own, so floats in a list get the same
        // tolerance as single ones.
        const ValueShape element{shape.elementType};
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i], element)) return false;
        return true;
    }
    case ValueType::Bool:
        return actual.is<bool>() && actual.as<bool>() == expected.as<bool>();
    case ValueType::String:
        return actual.is<std::string>() && actual.as<std::string>() == expected.as<std::string>();
    default:
        return false;
    }
}

std::string valueText(const Value& value, const ValueShape& shape) {
    if (shape.type == ValueType::Enum && shape.enumNames) {
        const int i = value.toInt();
        // An index outside the names, negative or too large, is printed as its number: 7 with
        // three names gives "7".
        if (i >= 0 && static_cast<size_t>(i) < shape.enumNames->size())
            return (*shape.enumNames)[static_cast<size_t>(i)];
        return std::to_string(i);
    }
    return value.toString();
}

} // namespace engine::runner
