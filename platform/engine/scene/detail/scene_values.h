#pragma once
// Turning a JSON value of a scene file into a Value of a field's type, references included.

#include "engine/object/type_info.h"
#include "engine/object/value.h"
#include "engine/scene/detail/scene_source.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// The ids of one file (or of one prefab instance) and the objects they name.
using IdScope = std::unordered_map<std::string, GameObject*>;

// What a value must be: a field's type, a list element's or a method argument's.
struct ValueShape {
    ValueType type = ValueType::Null;
    ValueType elementType = ValueType::Null;
    const TypeInfo* refType = nullptr;
    const std::vector<std::string>* enumNames = nullptr;
    int fixedSize = -1;
    const RecordInfo* record = nullptr; // for records and lists of them

    static ValueShape of(const FieldInfo& field);
    static ValueShape of(const RecordMember& member);
    static ValueShape argumentOf(const MethodInfo& method);
    // What one element of a list of this shape must be.
    ValueShape element() const { return {elementType, ValueType::Null, refType, enumNames, -1, record}; }
};

// A value that does not fit. `where` continues the field's name ("[2].target"); the builder
// puts the file, object and field in front.
struct ValueError : std::runtime_error {
    ValueError(std::string where, const std::string& message)
        : std::runtime_error(message), where(std::move(where)) {}
    std::string where;
};

// Converts `json` to a value of `shape`; references resolve through `ids`. Throws ValueError.
Value jsonToValue(JsonValue json, const ValueShape& shape, const IdScope& ids);

// Short text of a JSON value for messages: 1.5, "text", an object, a list.
std::string describeJson(JsonValue json);

// A name or text in double quotes, as messages show them: "Player".
std::string inQuotes(std::string_view text);

} // namespace engine
