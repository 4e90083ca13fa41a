#pragma once

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// Field reflection shared by content records and components: a class lists its fields once,
//
//     static void Reflect(engine::Fields<LevelData>& f) {
//         f.Add("level", &LevelData::level).Add("modelScale", &LevelData::modelScale);
//     }
//
// and the record reader and the scene loader set them by name. Field types: int, float, double,
// bool, std::string, Vec2, Vec3, Color, enums, Handle<GameObject>, Handle<SomeComponent>,
// std::shared_ptr<const Sprite>, std::shared_ptr<AudioClip>, std::shared_ptr<const Template>,
// std::shared_ptr<const ModelMesh>,
// another reflected class (a nested record), and std::vector of any of these.

struct Sprite;
struct AudioClip;
struct ModelMesh;
class Template;

enum class FieldKind {
    Int,
    Float,
    Double,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,
    Object,
    Component,
    Sprite,
    Clip,
    Template,
    Mesh,
    Array,
    Record
};

struct FieldInfo;
using FieldTable = std::vector<FieldInfo>;

// The shape of a field's value, enough for the loader to check a file against it.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    const FieldType* element = nullptr;             // Array
    const std::type_info* cppType = nullptr;        // Enum and Component: the enum or component class
    bool (*accepts)(void (*throwSelf)()) = nullptr; // Component: does a class derive from the field's
    const FieldTable& (*table)() = nullptr;         // Record
};

struct FieldValueData;

// A value read from a file and checked against its field's type, handed to the field's setter.
class FieldValue {
public:
    FieldValue(const FieldValueData& data, const std::vector<GameObject*>* refs)
        : data_(&data), refs_(refs) {}

    long long AsInt() const;
    double AsNumber() const;
    bool AsBool() const;
    const std::string& AsString() const;
    Vec2 AsVec2() const;
    Vec3 AsVec3() const;
    Color AsColor() const;
    GameObject* AsObject() const; // the referenced object of the built tree, or null for none
    std::shared_ptr<const Sprite> AsSprite() const;
    std::shared_ptr<AudioClip> AsClip() const;
    std::shared_ptr<const Template> AsTemplate() const;
    std::shared_ptr<const ModelMesh> AsMesh() const;
    std::size_t Size() const;
    FieldValue At(std::size_t index) const;
    void FillRecord(void* record) const; // a nested record, through its own field table

private:
    const FieldValueData* data_;
    const std::vector<GameObject*>* refs_;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void(void* owner, const FieldValue&)> assign;
    // Reference fields only: the object the field points at now (for tools that follow fields).
    std::function<GameObject*(void* owner)> object;
};

const FieldInfo* FindField(const FieldTable& table, const std::string& name);

// Enum values by name: the names in value order from 0. Unregistered enums take numbers only.
class Enums {
public:
    template <class E>
    requires std::is_enum_v<E>
    static void Register(std::vector<std::string> names) { Register(typeid(E), std::move(names)); }
    static void Register(const std::type_info& type, std::vector<std::string> names);
    static const std::vector<std::string>* Names(const std::type_info& type);
};

template <class T> class Fields;

template <class T>
concept Reflected = requires(Fields<T>& f) {
    T::Reflect(f);
};

template <class T> const FieldTable& TableOf();
template <class M> const FieldType& TypeOf();

namespace reflection {

template <class T> struct VectorOf : std::false_type {};
template <class T, class A> struct VectorOf<std::vector<T, A>> : std::true_type { using Element = T; };

template <class T> struct HandleOf : std::false_type {};
template <class T> struct HandleOf<Handle<T>> : std::true_type { using Target = T; };

template <class> inline constexpr bool kUnsupported = false;

// A member type that stands for a value of another type (read by conversion, written by
// assignment) names it `reflected_as` and is reflected as that type.
template <class M>
concept StandIn = requires {
    typename M::reflected_as;
};

template <class T> bool Accepts(void (*throwSelf)()) {
    try {
        throwSelf();
    } catch (T*) {
        return true;
    } catch (...) {
    }
    return false;
}

template <class M> FieldType MakeType() {
    if constexpr (StandIn<M>) {
        return MakeType<typename M::reflected_as>();
    } else if constexpr (std::is_same_v<M, int>) {
        return {FieldKind::Int};
    } else if constexpr (std::is_same_v<M, float>) {
        return {FieldKind::Float};
    } else if constexpr (std::is_same_v<M, double>) {
        return {FieldKind::Double};
    } else if constexpr (std::is_same_v<M, bool>) {
        return {FieldKind::Bool};
    } else if constexpr (std::is_same_v<M, std::string>) {
        return {FieldKind::String};
    } else if constexpr (std::is_same_v<M, Vec2>) {
        return {FieldKind::Vec2};
    } else if constexpr (std::is_same_v<M, Vec3>) {
        return {FieldKind::Vec3};
    } else if constexpr (std::is_same_v<M, Color>) {
        return {FieldKind::Color};
    } else if constexpr (std::is_enum_v<M>) {
        return {.kind = FieldKind::Enum, .cppType = &typeid(M)};
    } else if constexpr (std::is_same_v<M, Handle<GameObject>>) {
        return {FieldKind::Object};
    } else if constexpr (HandleOf<M>::value) {
        using T = typename HandleOf<M>::Target;
        static_assert(std::is_base_of_v<Component, T>, "handles in fields point at objects or components");
        return {.kind = FieldKind::Component, .cppType = &typeid(T), .accepts = &Accepts<T>};
    } else if constexpr (std::is_same_v<M, std::shared_ptr<const Sprite>>) {
        return {FieldKind::Sprite};
    } else if constexpr (std::is_same_v<M, std::shared_ptr<AudioClip>>) {
        return {FieldKind::Clip};
    } else if constexpr (std::is_same_v<M, std::shared_ptr<const Template>>) {
        return {FieldKind::Template};
    } else if constexpr (std::is_same_v<M, std::shared_ptr<const ModelMesh>>) {
        return {FieldKind::Mesh};
    } else if constexpr (VectorOf<M>::value) {
        return {.kind = FieldKind::Array, .element = &TypeOf<typename VectorOf<M>::Element>()};
    } else if constexpr (Reflected<M>) {
        return {.kind = FieldKind::Record, .table = &TableOf<M>};
    } else {
        static_assert(kUnsupported<M>, "this member type cannot be a reflected field");
    }
}

template <class M> void Assign(M& m, const FieldValue& v) {
    if constexpr (StandIn<M>) {
        typename M::reflected_as value{};
        Assign(value, v);
        m = value;
    } else if constexpr (std::is_same_v<M, int>) {
        m = static_cast<int>(v.AsInt());
    } else if constexpr (std::is_same_v<M, float>) {
        m = static_cast<float>(v.AsNumber());
    } else if constexpr (std::is_same_v<M, double>) {
        m = v.AsNumber();
    } else if constexpr (std::is_same_v<M, bool>) {
        m = v.AsBool();
    } else if constexpr (std::is_same_v<M, std::string>) {
        m = v.AsString();
    } else if constexpr (std::is_same_v<M, Vec2>) {
        m = v.AsVec2();
    } else if constexpr (std::is_same_v<M, Vec3>) {
        m = v.AsVec3();
    } else if constexpr (std::is_same_v<M, Color>) {
        m = v.AsColor();
    } else if constexpr (std::is_enum_v<M>) {
        m = static_cast<M>(v.AsInt());
    } else if constexpr (std::is_same_v<M, Handle<GameObject>>) {
        m = v.AsObject();
    } else if constexpr (HandleOf<M>::value) {
        GameObject* g = v.AsObject();
        m = g ? g->GetComponent<typename HandleOf<M>::Target>() : nullptr;
    } else if constexpr (std::is_same_v<M, std::shared_ptr<const Sprite>>) {
        m = v.AsSprite();
    } else if constexpr (std::is_same_v<M, std::shared_ptr<AudioClip>>) {
        m = v.AsClip();
    } else if constexpr (std::is_same_v<M, std::shared_ptr<const Template>>) {
        m = v.AsTemplate();
    } else if constexpr (std::is_same_v<M, std::shared_ptr<const ModelMesh>>) {
        m = v.AsMesh();
    } else if constexpr (VectorOf<M>::value) {
        m.clear();
        m.reserve(v.Size());
        for (std::size_t i = 0; i < v.Size(); ++i) {
            typename VectorOf<M>::Element e{};
            Assign(e, v.At(i));
            m.push_back(std::move(e));
        }
    } else {
        v.FillRecord(&m);
    }
}

template <class M> GameObject* ObjectOf(const M& m) {
    if constexpr (std::is_same_v<M, Handle<GameObject>>) {
        return m.Get();
    } else {
        auto* c = m.Get();
        return c ? c->gameObject() : nullptr;
    }
}

} // namespace reflection

// One description per member type, made on first use.
template <class M> const FieldType& TypeOf() {
    static const FieldType type = reflection::MakeType<M>();
    return type;
}

// Collects the fields of T; members of T's base classes may be added too.
template <class T> class Fields {
public:
    explicit Fields(FieldTable& table) : table_(table) {}

    template <class C, class M>
    requires std::is_base_of_v<C, T> Fields& Add(std::string name, M C::*member) {
        FieldInfo f{
            std::move(name),
            &TypeOf<M>(),
            [member](void* o, const FieldValue& v) { reflection::Assign(static_cast<T*>(o)->*member, v); },
            {}};
        if constexpr (reflection::HandleOf<M>::value)
            f.object = [member](void* o) { return reflection::ObjectOf(static_cast<T*>(o)->*member); };
        table_.push_back(std::move(f));
        return *this;
    }

    // Takes in the fields that a base class declares in its own Reflect.
    template <class B>
    requires std::is_base_of_v<B, T> && Reflected<B> Fields& Inherit() {
        for (const FieldInfo& base : TableOf<B>()) {
            FieldInfo f = base;
            f.assign = [inner = base.assign](void* o, const FieldValue& v) {
                inner(static_cast<B*>(static_cast<T*>(o)), v);
            };
            if (base.object)
                f.object = [inner = base.object](void* o) {
                    return inner(static_cast<B*>(static_cast<T*>(o)));
                };
            table_.push_back(std::move(f));
        }
        return *this;
    }

private:
    FieldTable& table_;
};

template <class T> const FieldTable& TableOf() {
    static const FieldTable table = [] {
        FieldTable t;
        Fields<T> f(t);
        T::Reflect(f);
        return t;
    }();
    return table;
}

} // namespace engine
