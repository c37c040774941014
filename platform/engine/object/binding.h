#pragma once
// Scene-bound actions: a list of (target component, method name, argument) run in order. A
// button's onClick is one; any other event a scene wires to components uses the same type.
//
//   class Door : public engine::Behaviour {
//       engine::BindingList onOpen;
//       static void reflect(engine::ClassBuilder<Door>& c) { c.field("onOpen", &Door::onOpen); }
//   };
//
// In a scene file the field is a list of {"target": <component reference>, "method": "Name",
// "arg": <value>}; see docs/scene-format.md.

#include "engine/object/reflection.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Binding {
    Ref<Component> target;
    std::string method; // a registered method of the target's class
    Value arg;          // null: the method takes no argument
};

class BindingList {
public:
    std::vector<Binding> bindings;

    void add(Component* target, std::string method, Value arg = {});
    void clear() { bindings.clear(); }
    bool empty() const { return bindings.empty(); }
    size_t size() const { return bindings.size(); }

    // Runs every binding in order. Bindings whose target has been destroyed are skipped. The
    // list is copied first, so a binding may change it or destroy its owner.
    void invoke() const;
};

// The overload of `method` on `type` (or a base) that takes an argument of arg's kind; when arg
// is null, the one without an argument, else one taking a reference (which gets null). Null if
// there is none. Bindings and delayed calls find their methods through it.
const MethodInfo* findMethodFor(const TypeInfo& type, std::string_view method, const Value& arg);

// True when a value of arg's kind can be passed where `type` (and, for component references,
// `refType`) is expected, without conversion.
bool valueFits(const Value& arg, ValueType type, const TypeInfo* refType);

template <> struct FieldTraits<BindingList> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Bindings;
    static Value toValue(const BindingList& list);
    static BindingList fromValue(const Value& value);
};

} // namespace engine
