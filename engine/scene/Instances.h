#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace engine {

// The live components of one type in the order they were made, so finding them needs no walk
// over the scene. Each joins from its constructor; destroyed ones drop out when the list is read.
template <class T> class Instances {
public:
    static void Add(T* c) { List().emplace_back(c); }

    static const std::vector<Handle<T>>& Live() {
        std::erase_if(List(), [](const Handle<T>& h) { return !h; });
        return List();
    }

    // The first made that is active and enabled, in the current scene (in any scene when none is
    // current).
    static T* Main() {
        Scene* current = Scene::Current();
        for (const Handle<T>& h : Live()) {
            T* c = h.Get();
            if (c->isActiveAndEnabled() && (!current || c->gameObject()->scene() == current)) return c;
        }
        return nullptr;
    }

private:
    static std::vector<Handle<T>>& List() {
        static std::vector<Handle<T>> list;
        return list;
    }
};

} // namespace engine
