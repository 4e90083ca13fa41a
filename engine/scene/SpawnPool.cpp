/*
 * Keeps instances of templates for reuse, moving handles between each pool's spawned and despawned
 * lists. Spawn takes an idle instance, recycles the oldest one in use or builds a new one, in an
 * order set by the pool's limits; Despawn parks it again, inactive. Handles are used because an
 * instance can be destroyed elsewhere, so dead ones are dropped or skipped on the way. Update
 * thins out surplus idle instances over time.
 */
#include "engine/scene/SpawnPool.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {

std::string LastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Compares what the handles point at now, so a handle whose object is gone does not match a live
// instance.
template <class List> bool Remove(List& list, GameObject* instance) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Handle<GameObject>& h) { return h.Get() == instance; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class List> bool Contains(const List& list, GameObject* instance) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Handle<GameObject>& h) { return h.Get() == instance; });
}

} // namespace

PrefabPool::PrefabPool(std::shared_ptr<const Template> p)
    : prefab(std::move(p)), name_(prefab ? LastPart(prefab->path()) : std::string()) {}

void SpawnPool::CreatePrefabPool(const std::shared_ptr<PrefabPool>& pool) {
    // Adding the same pool twice would preload it twice.
    if (!pool || !pool->prefab || Holds(*pool)) return;
    pools_.push_back(pool);
    for (int i = 0; i < pool->preloadAmount; ++i)
        if (GameObject* instance = Make(*pool)) Park(*pool, instance);
}

bool SpawnPool::Holds(const PrefabPool& pool) const {
    return std::any_of(pools_.begin(), pools_.end(), [&](const auto& p) { return p.get() == &pool; });
}

PrefabPool* SpawnPool::Find(const std::string& name) const {
    for (const auto& p : pools_)
        if (p->name() == name) return p.get();
    return nullptr;
}

GameObject* SpawnPool::Make(PrefabPool& pool) {
    return Instantiate(pool.prefab, gameObject());
}

void SpawnPool::Park(PrefabPool& pool, GameObject* instance) {
    instance->SetActive(false);
    if (instance->parent() != gameObject()) instance->SetParent(gameObject(), false);
    pool.despawned_.emplace_back(instance);
}

GameObject* SpawnPool::Spawn(const std::string& name) {
    PrefabPool* pool = Find(name);
    if (!pool) {
        Log::Warning("spawn pool: no pool for " + name);
        return nullptr;
    }
    // Instances destroyed behind the pool's back are forgotten.
    std::erase_if(pool->despawned_, [](const Handle<GameObject>& h) { return !h; });
    std::erase_if(pool->spawned_, [](const Handle<GameObject>& h) { return !h; });
    GameObject* instance = nullptr;
    // Takes the most recently parked instance, while culling removes from the other end, so the
    // longest idle go first.
    if (!pool->despawned_.empty()) {
        instance = pool->despawned_.back().Get();
        // Reached only with nothing idle. With limitAmount 3 and 3 in use, FIFO takes back the
        // oldest; otherwise the caller gets null.
        pool->despawned_.pop_back();
    } else if (pool->limitInstances && pool->spawnedCount() >= pool->limitAmount) {
        // The empty test covers a limit of 0, where there is nothing to recycle.
        if (!pool->limitFIFO || pool->spawned_.empty()) return nullptr;
        instance = pool->spawned_.front().Get();
        pool->spawned_.pop_front();
        // Switched off first, so that the activation below is a real change for an object still in
        // use.
        instance->SetActive(false);
    } else {
        instance = Make(*pool);
        if (!instance) return nullptr;
    }
    // Joins at the back, so a recycled instance counts as the newest again.
    pool->spawned_.emplace_back(instance);
    instance->SetActive(true);
    return instance;
}

PrefabPool* SpawnPool::Owner(GameObject* instance, bool& spawned) const {
    for (const auto& p : pools_) {
        if (Contains(p->spawned_, instance)) {
            spawned = true;
            return p.get();
        }
        if (Contains(p->despawned_, instance)) {
            spawned = false;
            return p.get();
        }
    }
    return nullptr;
}

bool SpawnPool::Despawn(GameObject* instance) {
    bool spawned = false;
    PrefabPool* pool = instance ? Owner(instance, spawned) : nullptr;
    // An instance that is already idle is refused, so despawning twice cannot list it twice.
    if (!pool || !spawned) return false;
    Remove(pool->spawned_, instance);
    Park(*pool, instance);
    return true;
}

void SpawnPool::DespawnAll() {
    for (const auto& p : pools_)
        while (!p->spawned_.empty()) {
            // Taken off the list before parking, so the loop shrinks the list even when the handle
            // is dead.
            Handle<GameObject> h = p->spawned_.front();
            p->spawned_.pop_front();
            if (h) Park(*p, h.Get());
        }
}

void SpawnPool::DestroyInstance(GameObject* instance) {
    bool spawned = false;
    if (PrefabPool* pool = instance ? Owner(instance, spawned) : nullptr) {
        // The instance is in one of the two lists; the other call finds nothing and changes
        // nothing.
        Remove(pool->spawned_, instance);
        Remove(pool->despawned_, instance);
    }
    // Applies to objects no pool here owns, too.
    if (instance) Destroy(instance);
}

void SpawnPool::Update() {
    float dt = Time::deltaTime();
    for (const auto& p : pools_)
        Cull(*p, dt);
}

void SpawnPool::Cull(PrefabPool& pool, float dt) {
    if (!pool.cullDespawned || pool.despawnedCount() <= pool.cullAbove) {
        // Falling back to the threshold cancels the countdown, so a later surplus waits the full
        // delay.
        pool.cullTimer_ = -1;
        return;
    }
    if (pool.cullTimer_ < 0) pool.cullTimer_ = static_cast<float>(pool.cullDelay);
    pool.cullTimer_ -= dt;
    if (pool.cullTimer_ > 0) return;
    // With 62 idle, cullAbove 50 and cullMaxPerPass 5, three passes leave 57, 52 and then 50.
    for (int i = 0; i < pool.cullMaxPerPass && pool.despawnedCount() > pool.cullAbove; ++i) {
        Handle<GameObject> h = pool.despawned_.front();
        pool.despawned_.erase(pool.despawned_.begin());
        if (h) Destroy(h.Get());
    }
    pool.cullTimer_ = pool.despawnedCount() > pool.cullAbove ? static_cast<float>(pool.cullDelay) : -1;
}

} // namespace engine
