#pragma once
// Script arguments as values of a field's, a method argument's or a class-level field's type,
// and the comparisons of the expectations.

#include "engine/scene/detail/scene_values.h"
#include "runner/script.h"

#include <string>

namespace engine {
class World;
}

namespace engine::runner {

// Empty when the literal can stand for a value of `shape`; otherwise what is wrong. Paths are
// only looked up when the command runs.
std::string checkLiteral(const Literal& literal, const ValueShape& shape);

// The value, with @PATH looked up. False when a path names no object (or the object lacks the
// component); `missing` then says which, e.g. "no object at Canvas/Play".
bool literalToValue(const Literal& literal, const ValueShape& shape, Value& out, std::string& missing);

// Equality for the expectations: floats (and vectors, colours, rotations) within 1e-4.
bool sameValue(const Value& actual, const Value& expected, const ValueShape& shape);

// The value as scripts write it; enumerations by name.
std::string valueText(const Value& value, const ValueShape& shape);

// The object at a hierarchy path, in every loaded scene and the surviving one, inactive ones
// included; null when there is none.
GameObject* objectAt(const std::string& path);

} // namespace engine::runner
