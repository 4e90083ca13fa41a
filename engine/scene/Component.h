#pragma once

#include "engine/scene/Object.h"
#include "engine/time/Task.h"

#include <string>

namespace engine {

class GameObject;

// The base of every behaviour. Callbacks follow the game-engine lifecycle: Awake on first
// activation, OnEnable/OnDisable as the component becomes live or not, Start before its first
// Update or FixedUpdate, OnDestroy when its object is destroyed at the end of a frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Sequences run on the owning object: they stop when it is deactivated or destroyed.
    unsigned StartCoroutine(Task task);
    void StopCoroutine(unsigned id);
    void StopAllCoroutines();

    // The class name used in scene files: the registered name, unless a class says otherwise.
    virtual const char* TypeName() const;

protected:
    friend class GameObject;
    friend class Scene;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { skipsUpdate_ = true; }
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered and no OnDisable since
    bool destroyed_ = false;
    // Set when the empty Update or FixedUpdate above first runs: the frame passes leave a
    // component that has neither out of their lists.
    bool skipsUpdate_ = false;
    bool skipsFixedUpdate_ = false;
};

} // namespace engine
