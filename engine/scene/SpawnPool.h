#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The reusable instances of one template. The options take effect when the spawn pool creates
// the pool (preload) and on every spawn and despawn afterwards.
class PrefabPool {
public:
    explicit PrefabPool(std::shared_ptr<const Template> prefab);

    std::shared_ptr<const Template> prefab;
    int preloadAmount = 1;
    // With limitInstances no more than limitAmount instances exist; a spawn beyond that reuses
    // the oldest one when limitFIFO is set and gives none otherwise.
    bool limitInstances = false;
    bool limitFIFO = false;
    int limitAmount = 100;
    // Idle instances above cullAbove are destroyed, at most cullMaxPerPass each pass, a pass
    // cullDelay seconds after the idle count first went above.
    bool cullDespawned = false;
    int cullAbove = 50;
    int cullDelay = 60;
    int cullMaxPerPass = 5;

    // The template's name: the last part of its resource path.
    const std::string& name() const { return name_; }
    int spawnedCount() const { return static_cast<int>(spawned_.size()); }
    int despawnedCount() const { return static_cast<int>(despawned_.size()); }

private:
    friend class SpawnPool;
    std::string name_;
    std::deque<Handle<GameObject>> spawned_; // oldest first
    std::vector<Handle<GameObject>> despawned_;
    float cullTimer_ = -1; // seconds until the next cull pass; negative while none is due
};

// A set of per-template pools. Instances are made ahead or on demand, given out active and
// taken back inactive under the pool's own object, so a short-lived effect costs no build.
class SpawnPool : public Component {
public:
    // The options of every pool this spawn pool holds or is to create.
    std::vector<std::shared_ptr<PrefabPool>> perPrefabPoolOptions;

    const char* TypeName() const override { return "SpawnPool"; }

    // Creates the pool (and its preloaded instances) unless it is already held.
    void CreatePrefabPool(const std::shared_ptr<PrefabPool>& pool);
    bool Holds(const PrefabPool& pool) const;
    PrefabPool* Find(const std::string& name) const;
    // An active instance of the template called `name` under the pool's object; none for a
    // name with no pool, or when a capped pool without FIFO is full.
    GameObject* Spawn(const std::string& name);
    // Takes an instance back; false for an object this pool did not give out.
    bool Despawn(GameObject* instance);
    void DespawnAll();
    // Destroys an instance for good, given out or idle.
    void DestroyInstance(GameObject* instance);

protected:
    void Update() override;

private:
    GameObject* Make(PrefabPool& pool);
    PrefabPool* Owner(GameObject* instance, bool& spawned) const;
    void Park(PrefabPool& pool, GameObject* instance);
    void Cull(PrefabPool& pool, float dt);

    std::vector<std::shared_ptr<PrefabPool>> pools_;
};

} // namespace engine
