#pragma once
// Reflection: each component class lists its fields and methods in a static `reflect`
// function beside the class, under the names scene files, button bindings, delayed calls and
// the headless runner use:
//
//   class Spinner : public engine::Behaviour {
//       VH_COMPONENT(Spinner, engine::Behaviour)
//   public:
//       float speed = 90;
//       void Stop();
//       static void reflect(engine::ClassBuilder<Spinner>& c) {
//           c.field("speed", &Spinner::speed);
//           c.method("Stop", &Spinner::Stop);
//       }
//   };
//
// registerClass<Spinner>() (called from a library's registration function, never from a
// static initialiser) builds the TypeInfo, runs reflect once and makes the class creatable by
// name. Class-level members are registered with registerStaticField / registerStaticMethod
// under "Class.member".

#include "engine/object/component.h"
#include "engine/object/game_object.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// ---- How a C++ field type maps onto Value.

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {
    using Element = T;
    static constexpr size_t size = N;
};
template <class T> struct IsArray<T[]> : std::false_type {};
// The element type of a list or array field, named only for those (a conditional_t over the
// two traits above would name a missing Element and fail for both).
template <class T> struct ListElement {};
template <class T, class A> struct ListElement<std::vector<T, A>> { using type = T; };
template <class T, size_t N> struct ListElement<std::array<T, N>> { using type = T; };
// A list's element type, or the type itself for anything else.
template <class T> struct ElementOrSelf { using type = T; };
template <class T, class A> struct ElementOrSelf<std::vector<T, A>> { using type = T; };
} // namespace detail

// Describes one scalar field type: its ValueType and the conversions. Enumerations need the
// names, passed separately.
template <class T> struct FieldTraits { static constexpr bool supported = false; };

#define VH_SIMPLE_TRAIT(CppType, Kind)                                                                       \
    template <> struct FieldTraits<CppType> {                                                                \
        static constexpr bool supported = true;                                                              \
        static constexpr ValueType type = ValueType::Kind;                                                   \
        static Value toValue(const CppType& v) { return Value(v); }                                          \
        static CppType fromValue(const Value& v) { return v.as<CppType>(); }                                 \
    };
VH_SIMPLE_TRAIT(bool, Bool)
VH_SIMPLE_TRAIT(std::string, String)
VH_SIMPLE_TRAIT(Vector2, Vector2)
VH_SIMPLE_TRAIT(Vector3, Vector3)
VH_SIMPLE_TRAIT(Color, Color)
VH_SIMPLE_TRAIT(Quaternion, Quaternion)
#undef VH_SIMPLE_TRAIT

template <> struct FieldTraits<int> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Int;
    static Value toValue(int v) { return Value(v); }
    static int fromValue(const Value& v) { return v.toInt(); }
};
template <> struct FieldTraits<float> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Float;
    static Value toValue(float v) { return Value(v); }
    static float fromValue(const Value& v) { return v.toFloat(); }
};
template <> struct FieldTraits<Ref<GameObject>> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Object;
    static Value toValue(const Ref<GameObject>& v) { return Value(v); }
    static Ref<GameObject> fromValue(const Value& v) {
        return v.is<Ref<GameObject>>() ? v.as<Ref<GameObject>>() : Ref<GameObject>();
    }
};
// A reference to a component of class T (Transform included).
template <class T> struct ComponentRefTraits {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Component;
    static Value toValue(const Ref<T>& v) { return Value(Ref<Component>(v.get())); }
    static Ref<T> fromValue(const Value& v) {
        if (!v.is<Ref<Component>>()) return {};
        Component* c = v.as<Ref<Component>>().get();
        if (!c || !c->type().isA(T::staticType())) return {};
        return Ref<T>(static_cast<T*>(c));
    }
};
template <class T> struct FieldTraits<Ref<T>> : ComponentRefTraits<T> {};

// ---- Records: plain structs held by value, with their members named.
//
//   struct dragInfo {
//       float dragCoefficient = 0, sectionArea = 0;
//       static void reflect(engine::RecordBuilder<dragInfo>& r) {
//           r.name("dragInfo").field("dragCoefficient", &dragInfo::dragCoefficient)
//               .field("sectionArea", &dragInfo::sectionArea);
//       }
//   };
//
// A component field (or list) of such a type is then registered like any other; scene files
// write it as an object of its members ({"dragCoefficient": 0.15, "sectionArea": 12.5}), and
// members left out keep their value (a new list element: the record's default).

template <class R> class RecordBuilder;
template <class R>
concept ReflectedRecord = std::is_default_constructible_v<R> && requires(RecordBuilder<R>& b) {
    R::reflect(b);
};

// The members of record type R, built once.
template <class R> const RecordInfo& recordInfo();

template <class R> class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}

    RecordBuilder& name(const char* name) {
        info_.name = name;
        return *this;
    }

    // A member of a supported type, a nested record, or a list of either.
    template <class T> RecordBuilder& field(const char* name, T R::*member) {
        RecordMember m;
        m.name = name;
        using E = typename detail::ElementOrSelf<T>::type;
        static_assert(!detail::IsArray<T>::value, "records hold lists as std::vector");
        static_assert(FieldTraits<E>::supported, "unsupported member type");
        if constexpr (detail::IsVector<T>::value) {
            m.type = ValueType::List;
            m.elementType = FieldTraits<E>::type;
        } else {
            m.type = FieldTraits<E>::type;
        }
        if constexpr (detail::IsRef<E>::value) {
            using Target = typename detail::IsRef<E>::Target;
            if constexpr (!std::is_same_v<Target, GameObject>) m.refType = &Target::staticType();
        }
        if constexpr (ReflectedRecord<E>) m.record = &recordInfo<E>();
        m.get = [member](const void* r) {
            const T& v = static_cast<const R*>(r)->*member;
            if constexpr (detail::IsVector<T>::value) {
                Value::List list;
                for (const E& e : v) list.push_back(FieldTraits<E>::toValue(e));
                return Value(std::move(list));
            } else {
                return FieldTraits<T>::toValue(v);
            }
        };
        m.set = [member](void* r, const Value& v) {
            T& target = static_cast<R*>(r)->*member;
            if constexpr (detail::IsVector<T>::value) {
                target.clear();
                for (const Value& e : v.as<Value::List>()) target.push_back(FieldTraits<E>::fromValue(e));
            } else if constexpr (ReflectedRecord<T>) {
                FieldTraits<T>::merge(target, v);
            } else {
                target = FieldTraits<T>::fromValue(v);
            }
        };
        info_.members.push_back(std::move(m));
        return *this;
    }

private:
    RecordInfo& info_;
};

template <class R> const RecordInfo& recordInfo() {
    static const RecordInfo info = [] {
        RecordInfo built;
        RecordBuilder<R> builder(built);
        R::reflect(builder);
        return built;
    }();
    return info;
}

template <ReflectedRecord R> struct FieldTraits<R> {
    static constexpr bool supported = true;
    static constexpr ValueType type = ValueType::Record;
    static Value toValue(const R& r) {
        Value::List list;
        for (const RecordMember& m : recordInfo<R>().members) list.push_back(m.get(&r));
        return Value(std::move(list));
    }
    // Members given in the value replace those of `r`; null ones are left alone.
    static void merge(R& r, const Value& v) {
        if (!v.is<Value::List>()) return;
        const Value::List& list = v.as<Value::List>();
        const auto& members = recordInfo<R>().members;
        for (size_t i = 0; i < members.size() && i < list.size(); ++i)
            if (!list[i].isNull()) members[i].set(&r, list[i]);
    }
    static R fromValue(const Value& v) {
        R r{};
        merge(r, v);
        return r;
    }
};

// ---- Class builder

template <class C> class ClassBuilder {
public:
    explicit ClassBuilder(TypeInfo& info) : info_(info) {}

    // A field of a supported type, a list (std::vector) or array (std::array) of one.
    template <class T> ClassBuilder& field(const char* name, T C::*member) {
        FieldInfo f;
        f.name = name;
        if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
            using E = typename detail::ListElement<T>::type;
            static_assert(FieldTraits<E>::supported, "unsupported element type");
            f.type = ValueType::List;
            f.elementType = FieldTraits<E>::type;
            setRefType<E>(f);
            if constexpr (ReflectedRecord<E>) f.record = &recordInfo<E>();
            if constexpr (detail::IsArray<T>::value) f.fixedSize = static_cast<int>(detail::IsArray<T>::size);
            f.get = [member](const Component& c) {
                Value::List list;
                for (const E& e : static_cast<const C&>(c).*member)
                    list.push_back(FieldTraits<E>::toValue(e));
                return Value(std::move(list));
            };
            f.set = [member](Component& c, const Value& v) {
                T& target = static_cast<C&>(c).*member;
                const Value::List& list = v.as<Value::List>();
                if constexpr (detail::IsVector<T>::value) {
                    target.clear();
                    for (const Value& e : list) target.push_back(FieldTraits<E>::fromValue(e));
                } else {
                    for (size_t i = 0; i < target.size() && i < list.size(); ++i)
                        target[i] = FieldTraits<E>::fromValue(list[i]);
                }
            };
        } else {
            static_assert(FieldTraits<T>::supported, "unsupported field type; enumerations use enumField");
            f.type = FieldTraits<T>::type;
            setRefType<T>(f);
            f.get = [member](const Component& c) {
                return FieldTraits<T>::toValue(static_cast<const C&>(c).*member);
            };
            if constexpr (ReflectedRecord<T>) {
                f.record = &recordInfo<T>();
                f.set = [member](Component& c, const Value& v) {
                    FieldTraits<T>::merge(static_cast<C&>(c).*member, v);
                };
            } else {
                f.set = [member](Component& c, const Value& v) {
                    static_cast<C&>(c).*member = FieldTraits<T>::fromValue(v);
                };
            }
        }
        info_.addField(std::move(f));
        return *this;
    }

    // An enumeration field; names[i] is the name of value i.
    template <class E>
    ClassBuilder& enumField(const char* name, E C::*member, std::vector<std::string> names) {
        static_assert(std::is_enum_v<E>);
        FieldInfo f;
        f.name = name;
        f.type = ValueType::Enum;
        f.enumNames = std::move(names);
        f.get = [member](const Component& c) {
            return Value(static_cast<int>(static_cast<const C&>(c).*member));
        };
        f.set = [member](Component& c, const Value& v) {
            static_cast<C&>(c).*member = static_cast<E>(v.toInt());
        };
        info_.addField(std::move(f));
        return *this;
    }

    // A field read and written through accessors (e.g. a value that must be applied).
    template <class T>
    ClassBuilder& property(const char* name, std::function<T(const C&)> get, std::function<void(C&, T)> set) {
        static_assert(FieldTraits<T>::supported);
        FieldInfo f;
        f.name = name;
        f.type = FieldTraits<T>::type;
        setRefType<T>(f);
        f.get = [get](const Component& c) { return FieldTraits<T>::toValue(get(static_cast<const C&>(c))); };
        f.set = [set](Component& c, const Value& v) {
            set(static_cast<C&>(c), FieldTraits<T>::fromValue(v));
        };
        info_.addField(std::move(f));
        return *this;
    }

    // A method with no argument or one; a result is ignored. Overloads share a name.
    template <class R> ClassBuilder& method(const char* name, R (C::*fn)()) {
        MethodInfo m;
        m.name = name;
        m.invoke = [fn](Component& c, const Value&) { (static_cast<C&>(c).*fn)(); };
        info_.addMethod(std::move(m));
        return *this;
    }
    template <class R, class A> ClassBuilder& method(const char* name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = name;
        if constexpr (std::is_pointer_v<Arg>) {
            using Target = std::remove_pointer_t<Arg>;
            if constexpr (std::is_same_v<Target, GameObject>) {
                m.argType = ValueType::Object;
                m.invoke = [fn](Component& c, const Value& v) {
                    (static_cast<C&>(c).*fn)(FieldTraits<Ref<GameObject>>::fromValue(v).get());
                };
            } else {
                m.argType = ValueType::Component;
                m.argRefType = &Target::staticType();
                m.invoke = [fn](Component& c, const Value& v) {
                    (static_cast<C&>(c).*fn)(FieldTraits<Ref<Target>>::fromValue(v).get());
                };
            }
        } else {
            static_assert(FieldTraits<Arg>::supported, "unsupported argument type");
            m.argType = FieldTraits<Arg>::type;
            setRefTypeOn<Arg>(m.argRefType);
            m.invoke = [fn](Component& c, const Value& v) {
                (static_cast<C&>(c).*fn)(FieldTraits<Arg>::fromValue(v));
            };
        }
        info_.addMethod(std::move(m));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    template <class T> static void setRefType(FieldInfo& f) { setRefTypeOn<T>(f.refType); }
    template <class T> static void setRefTypeOn(const TypeInfo*& out) {
        if constexpr (detail::IsRef<T>::value) {
            using Target = typename detail::IsRef<T>::Target;
            if constexpr (!std::is_same_v<Target, GameObject>) out = &Target::staticType();
        }
    }
    TypeInfo& info_;
};

namespace detail {
template <class C>
concept HasReflect = requires(ClassBuilder<C>& b) {
    C::reflect(b);
};
bool markReflected(const TypeInfo& info); // true the first time for each class
} // namespace detail

// Builds C's TypeInfo and runs its reflect function once. Safe to call many times.
template <class C> const TypeInfo& registerClass() {
    const TypeInfo& info = C::staticType();
    if (detail::markReflected(info)) {
        if constexpr (detail::HasReflect<C>) {
            ClassBuilder<C> builder(const_cast<TypeInfo&>(info));
            C::reflect(builder);
        }
    }
    return info;
}

// ---- Class-level members, "Class.member".

struct StaticFieldInfo {
    std::string name;
    ValueType type = ValueType::Null;
    int size = -1;                                    // element count for arrays; -1 for a single value
    std::function<Value(int index)> get;              // index is ignored for single values
    std::function<void(int index, const Value&)> set; // empty: read-only
};

struct StaticMethodInfo {
    std::string name;
    std::function<void()> invoke;
};

void addStaticField(StaticFieldInfo field);
void addStaticMethod(StaticMethodInfo method);
const StaticFieldInfo* findStaticField(std::string_view name);
const StaticMethodInfo* findStaticMethod(std::string_view name);

template <class T> void registerStaticField(std::string name, T* variable, bool writable = true) {
    StaticFieldInfo f;
    f.name = std::move(name);
    if constexpr (std::is_array_v<T> || detail::IsArray<T>::value) {
        using E = std::remove_cvref_t<decltype((*variable)[0])>;
        f.type = FieldTraits<E>::type;
        f.size = static_cast<int>(std::size(*variable));
        f.get = [variable](int i) { return FieldTraits<E>::toValue((*variable)[static_cast<size_t>(i)]); };
        if (writable)
            f.set = [variable](int i, const Value& v) {
                (*variable)[static_cast<size_t>(i)] = FieldTraits<E>::fromValue(v);
            };
    } else {
        f.type = FieldTraits<T>::type;
        f.get = [variable](int) { return FieldTraits<T>::toValue(*variable); };
        if (writable) f.set = [variable](int, const Value& v) { *variable = FieldTraits<T>::fromValue(v); };
    }
    addStaticField(std::move(f));
}

inline void registerStaticMethod(std::string name, std::function<void()> fn) {
    addStaticMethod({std::move(name), std::move(fn)});
}

} // namespace engine
