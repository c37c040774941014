/*
 * Turns a path text into a list of numeric steps and the shape of the value at its end, then walks
 * those steps through a field's value to read or replace one part. Resolving needs only the class,
 * so bad names and wrong shapes are caught before a component is at hand. List lengths belong to a
 * component, so they are checked at each read and write instead.
 */
#include "runner/field_path.h"

#include "engine/core/portable/float_chars.h"

namespace engine::runner {

namespace {
size_t nameEnd(const std::string& text, size_t from) {
    size_t end = from;
    while (end < text.size() && text[end] != '[' && text[end] != '.') ++end;
    return end;
}
} // namespace

std::string resolveFieldPath(const TypeInfo& type, const std::string& text, FieldPath& out) {
    out = FieldPath{};
    out.text = text;
    size_t at = nameEnd(text, 0);
    const std::string name = text.substr(0, at);
    out.field = type.findField(name);
    if (!out.field) return type.name() + " has no field " + inQuotes(name);
    out.shape = ValueShape::of(*out.field);
    // In "fuelTanks[0].fuelQuantity" the field name ends at 9, the index step at 12 and the member
    // step at 25, which is the text's size and ends the loop.
    while (at < text.size()) {
        if (text[at] == '[') {
            const size_t close = text.find(']', at);
            int index = -1;
            const char* first = text.data() + at + 1;
            const char* last = text.data() + (close == std::string::npos ? text.size() : close);
            auto r = engine::fromChars(first, last, index);
            // The number must reach up to the bracket: "[1x]" stops short of `last`, and "[]" has
            // nothing between `first` and `last`.
            if (close == std::string::npos || first == last || r.ptr != last || r.ec != std::errc() ||
                index < 0)
                return "expected a whole number in [] after " + inQuotes(text.substr(0, at));
            if (out.shape.type != ValueType::List) return inQuotes(text.substr(0, at)) + " is not a list";
            out.steps.push_back({true, index});
            out.shape = out.shape.element();
            at = close + 1;
        } else { // '.'
            const size_t end = nameEnd(text, at + 1);
            const std::string member = text.substr(at + 1, end - at - 1);
            if (out.shape.type != ValueType::Record || !out.shape.record)
                return inQuotes(text.substr(0, at)) + " is not a record";
            const int index = out.shape.record->indexOf(member);
            if (index < 0) return out.shape.record->name + " has no member " + inQuotes(member);
            out.steps.push_back({false, index});
            out.shape = ValueShape::of(out.shape.record->members[static_cast<size_t>(index)]);
            at = end;
        }
    }
    return {};
}

namespace {
// The value `steps` lead to inside `root`, or null when an index is beyond its list.
Value* descend(Value& root, const FieldPath& path, std::string& problem) {
    // Both kinds of step land here, since a record's members are also held in a Value::List, in
    // the order of the record's shape. The result points into `root`, which must outlive it.
    Value* v = &root;
    for (const FieldPath::Step& step : path.steps) {
        Value::List* list = v->is<Value::List>() ? &v->as<Value::List>() : nullptr;
        if (!list || step.n >= static_cast<int>(list->size())) {
            problem = path.text + ": a list of " + std::to_string(list ? list->size() : 0) +
                      " has no element " + std::to_string(step.n);
            return nullptr;
        }
        v = &(*list)[static_cast<size_t>(step.n)];
    }
    return v;
}
} // namespace

bool readField(const FieldPath& path, const Component& component, Value& out, std::string& problem) {
    Value root = path.field->get(component);
    Value* v = descend(root, path, problem);
    if (!v) return false;
    out = std::move(*v);
    return true;
}

bool writeField(const FieldPath& path, Component& component, const Value& value, std::string& problem) {
    if (path.steps.empty()) {
        path.field->set(component, value);
        return true;
    }
    Value root = path.field->get(component);
    Value* v = descend(root, path, problem);
    if (!v) return false;
    *v = value;
    // The change was made inside the local `root`, so the whole field is set back. A failed
    // descend returns before this and sets nothing.
    path.field->set(component, root);
    return true;
}

} // namespace engine::runner
