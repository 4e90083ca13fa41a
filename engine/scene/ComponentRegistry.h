#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

// A component class that scene files can name: how to make one and its field table.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    void* (*self)(Component*); // the component as its own class, for its field setters
    void (*throwSelf)();       // lets a reference field test the class without an instance
    const FieldTable* fields = nullptr;
};

// Registration is explicit: each subsystem has a Register function that the program calls at
// start (engine::RegisterEngineComponents for the engine's own). Self-registering statics would
// be dropped by the linker from a static library whose file nothing else references.
class ComponentRegistry {
public:
    // Registering a name again replaces its class (registering twice is harmless).
    template <class T> static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "scene files build components with their default constructor");
        static const FieldTable none;
        const FieldTable* fields = &none;
        if constexpr (requires { &T::Reflect; }) {
            static_assert(Reflected<T>,
                          "a class under a reflected base declares its own Reflect (Inherit<Base>())");
            fields = &TableOf<T>();
        }
        Add({name, std::type_index(typeid(T)),
             [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
             [](Component* c) -> void* { return static_cast<T*>(c); }, [] { throw static_cast<T*>(nullptr); },
             fields});
    }

    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(const std::type_info& type);

private:
    static void Add(ComponentType type);
};

void RegisterEngineComponents();

} // namespace engine
