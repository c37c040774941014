#pragma once
// A dynamically typed value: what reflection reads and writes, what scene files, button
// bindings, delayed calls and the headless runner pass around.

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class ValueType {
    Null,
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    Quaternion,
    Enum,      // stored as Int; the field knows the names
    Object,    // Ref<GameObject>
    Component, // Ref<Component>; the field knows the class
    List,
    Bindings, // stored as a List of [target, "method", arg] lists; see engine/binding.h
    Record,   // stored as a List of the record's members in order; see RecordInfo
};

const char* valueTypeName(ValueType type);

class Value {
public:
    using List = std::vector<Value>;
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color,
                                 Quaternion, Ref<GameObject>, Ref<Component>, List>;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(Vector2 v) : data_(v) {}
    Value(Vector3 v) : data_(v) {}
    Value(Color v) : data_(v) {}
    Value(Quaternion v) : data_(v) {}
    Value(Ref<GameObject> v) : data_(std::move(v)) {}
    Value(Ref<Component> v) : data_(std::move(v)) {}
    Value(List v) : data_(std::move(v)) {}

    ValueType type() const;
    bool isNull() const { return data_.index() == 0; }

    template <class T> bool is() const { return std::holds_alternative<T>(data_); }
    template <class T> const T& as() const { return std::get<T>(data_); }
    template <class T> T& as() { return std::get<T>(data_); }

    // Numbers convert between int and float; everything else must match.
    bool toBool() const;
    int toInt() const;
    float toFloat() const;

    // Human-readable text for messages and the runner: 3, 1.5, true, "text", [1,2,3], none.
    std::string toString() const;

    const Storage& storage() const { return data_; }

private:
    Storage data_;
};

} // namespace engine
