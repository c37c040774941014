#pragma once
// A field of a component as scripts name it: the field itself ("mass"), an element of a list
// ("fuelTanks[1]") or a member of a record ("groundEffectParameters.a"), chained
// ("fuelTanks[0].fuelQuantity").

#include "engine/object/type_info.h"
#include "engine/scene/detail/scene_values.h"

#include <string>
#include <vector>

namespace engine::runner {

struct FieldPath {
    struct Step {
        bool isIndex; // a list index; otherwise a record member
        int n;        // the index, or the member's position in its record
    };
    const FieldInfo* field = nullptr;
    std::vector<Step> steps;
    ValueShape shape; // of the value the path ends at
    std::string text;
};

// Resolves `text` against the class. Empty on success, else what is wrong.
std::string resolveFieldPath(const TypeInfo& type, const std::string& text, FieldPath& out);

// Reads the value at the path. False (with `problem` set) when an index is beyond its list.
bool readField(const FieldPath& path, const Component& component, Value& out, std::string& problem);

// Writes the value at the path (a member or element: the field is read, changed and set back).
bool writeField(const FieldPath& path, Component& component, const Value& value, std::string& problem);

} // namespace engine::runner
