/*
 * Registers templates with a shared spawnPool and hands out instances of them. A template gets a
 * PrefabPool with one fixed set of options, and its position in objTra_List serves as its id.
 * Requests by id or by template are reduced to a name, the last part of the template's path, and
 * spawned by that name. Register templates before asking for their instances. Without a spawnPool,
 * requests give null and returns do nothing.
 */
#include "ui/ObjPool.h"

#include <algorithm>

namespace {

// The one set of options every template gets.
constexpr int kPreload = 1;
constexpr bool kLimitInstances = false;
constexpr bool kLimitFIFO = false;
constexpr int kLimitAmount = 10;
constexpr bool kCullDespawned = true;
constexpr int kCullAbove = 1;
constexpr int kCullDelay = 2;
constexpr int kCullMaxPerPass = 5;

// "fx/stars/Gold" gives "Gold", and a path with no slash is returned whole. Pools are looked up by
// this short name, so it has to be distinct among templates.
std::string NameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ObjPool::~ObjPool() {
    // Cleared only if it points here, so destroying one pool does not drop a pointer to another.
    if (instance == this) instance = nullptr;
}

void ObjPool::OnPoolInit() {
    for (const auto& obj : objTra_List) {
        // Empty entries are skipped but keep their place, so the ids after them do not shift.
        // objRefabPool_List gets no entry for them, so its indexes can differ from the ids.
        if (!obj) continue;
        auto pool = std::make_shared<engine::PrefabPool>(obj);
        objRefabPool_List.push_back(pool);
        AddTemplatePool(pool, kPreload, kLimitInstances, kLimitFIFO, kLimitAmount, kCullDespawned, kCullAbove,
                        kCullDelay, kCullMaxPerPass);
    }
}

void ObjPool::OnAddPool(const std::string& templateUrl) {
    // The name is compared first, so a template added earlier is not loaded again.
    if (std::find(objName_List.begin(), objName_List.end(), NameOf(templateUrl)) != objName_List.end())
        return;
    std::shared_ptr<const engine::Template> obj = engine::Template::Load(templateUrl);
    // A template the scene listed is registered already, under its own name.
    if (!obj || std::find(objTra_List.begin(), objTra_List.end(), obj) != objTra_List.end()) return;
    Register(obj);
}

// With the template already at hand, the comparison is by pointer and not by name.
void ObjPool::OnAddPool(const std::shared_ptr<const engine::Template>& obj) {
    if (!obj || std::find(objTra_List.begin(), objTra_List.end(), obj) != objTra_List.end()) return;
    Register(obj);
}

// The new id is the old length of objTra_List. The name comes from the template's own path, the
// same source GetPoolObj uses, so the two agree.
void ObjPool::Register(const std::shared_ptr<const engine::Template>& obj) {
    objTra_List.push_back(obj);
    objName_List.push_back(NameOf(obj->path()));
    auto pool = std::make_shared<engine::PrefabPool>(obj);
    objRefabPool_List.push_back(pool);
    AddTemplatePool(pool, kPreload, kLimitInstances, kLimitFIFO, kLimitAmount, kCullDespawned, kCullAbove,
                    kCullDelay, kCullMaxPerPass);
}

void ObjPool::AddTemplatePool(const std::shared_ptr<engine::PrefabPool>& refabPool, int preloadAmount,
                              bool limitInstances, bool limitFIFO, int limitAmount, bool cullDespawned,
                              int cullAbove, int cullDelay, int cullMaxPerPass) {
    // Holds keeps a pool from being entered twice.
    if (!spawnPool || !refabPool || spawnPool->Holds(*refabPool)) return;
    // The options are filled in before the handover, so CreatePrefabPool sees them complete.
    refabPool->preloadAmount = preloadAmount;
    refabPool->limitInstances = limitInstances;
    refabPool->limitFIFO = limitFIFO;
    refabPool->limitAmount = limitAmount;
    refabPool->cullDespawned = cullDespawned;
    refabPool->cullAbove = cullAbove;
    refabPool->cullDelay = cullDelay;
    refabPool->cullMaxPerPass = cullMaxPerPass;
    spawnPool->perPrefabPoolOptions.push_back(refabPool);
    spawnPool->CreatePrefabPool(refabPool);
}

engine::GameObject* ObjPool::Attach(engine::GameObject* obj, engine::GameObject* parent, bool worldPosStart) {
    // A null instance passes through, so a failed spawn reaches the caller as null. With a null
    // parent the instance stays where the spawn put it.
    if (obj && parent) obj->SetParent(parent, worldPosStart);
    return obj;
}

engine::GameObject* ObjPool::GetPoolObj(int id) {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (id < 0 || id >= static_cast<int>(objTra_List.size()) || !objTra_List[static_cast<std::size_t>(id)])
        return nullptr;
    return GetPoolObj(objTra_List[static_cast<std::size_t>(id)]);
}

engine::GameObject* ObjPool::GetPoolObj(int _id, engine::GameObject* _parent, bool _worldPosStart) {
    return Attach(GetPoolObj(_id), _parent, _worldPosStart);
}

// Expects the short name, not a full path. The other overloads end up here.
engine::GameObject* ObjPool::GetPoolObj(const std::string& name) {
    return spawnPool ? spawnPool->Spawn(name) : nullptr;
}

engine::GameObject* ObjPool::GetPoolObj(const std::string& _name, engine::GameObject* _parent,
                                        bool _worldPosStart) {
    return Attach(GetPoolObj(_name), _parent, _worldPosStart);
}

engine::GameObject* ObjPool::GetPoolObj(const std::shared_ptr<const engine::Template>& _obj) {
    // The template serves only to supply the name; its pointer is not compared with the registered
    // ones.
    return _obj ? GetPoolObj(NameOf(_obj->path())) : nullptr;
}

engine::GameObject* ObjPool::GetPoolObj(const std::shared_ptr<const engine::Template>& _obj,
                                        engine::GameObject* _parent, bool _worldPosStart) {
    return Attach(GetPoolObj(_obj), _parent, _worldPosStart);
}

engine::GameObject* ObjPool::GetPoolObj(const std::shared_ptr<const engine::Template>& _obj,
                                        engine::GameObject* _parent) {
    return GetPoolObj(_obj, _parent, true);
}

void ObjPool::OnDespawn(engine::GameObject* _obj) {
    // Null objects are ignored, so callers may pass on a failed spawn unchecked.
    if (spawnPool && _obj) spawnPool->Despawn(_obj);
}

void ObjPool::OnDespawnAll() {
    if (spawnPool) spawnPool->DespawnAll();
}

void ObjPool::OnDestroyObj(engine::GameObject* obj) {
    // Removal goes through spawnPool rather than straight to the engine, so the pool takes part in
    // it.
    if (spawnPool && obj) spawnPool->DestroyInstance(obj);
}
