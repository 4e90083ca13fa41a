/*
 * Awake publishes this component through the static instance pointer and Start then calls
 * OnPoolInit, so callers can reach the pools without a scene reference. Templates come in through
 * the scene list or the OnAddPool overloads, and the GetPoolObj and OnDespawn families take
 * instances out and give them back. The PrefabPool objects are kept in a private list beside the
 * SpawnPool handle.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SpawnPool.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <vector>

// The game's entry to the pooling kit: it registers templates with one set of options and
// hands out instances by list position, by name or by template.
class ObjPool : public engine::Component {
public:
    // Null until an ObjPool has woken; a second one waking takes the pointer over. It owns
    // nothing.
    static inline ObjPool* instance = nullptr;

    engine::Handle<engine::SpawnPool> spawnPool;
    std::vector<std::shared_ptr<const engine::Template>> objTra_List;
    // Unlike the two members above, this list is not named in Reflect, so scene data does not fill
    // it through there.
    std::vector<std::string> objName_List;

    static void Reflect(engine::Fields<ObjPool>& f) {
        f.Add("spawnPool", &ObjPool::spawnPool).Add("objTra_List", &ObjPool::objTra_List);
    }
    const char* TypeName() const override { return "ObjPool"; }
    ~ObjPool() override;

    void OnPoolInit();
    void OnAddPool(const std::string& templateUrl);
    void OnAddPool(const std::shared_ptr<const engine::Template>& obj);
    // Ints and bools convert into each other silently, so two arguments given in the wrong order
    // still compile.
    void AddTemplatePool(const std::shared_ptr<engine::PrefabPool>& refabPool, int preloadAmount,
                         bool limitInstances, bool limitFIFO, int limitAmount, bool cullDespawned,
                         int cullAbove, int cullDelay, int cullMaxPerPass);

    engine::GameObject* GetPoolObj(int id);
    engine::GameObject* GetPoolObj(int _id, engine::GameObject* _parent, bool _worldPosStart);
    engine::GameObject* GetPoolObj(const std::string& name);
    engine::GameObject* GetPoolObj(const std::string& _name, engine::GameObject* _parent,
                                   bool _worldPosStart);
    engine::GameObject* GetPoolObj(const std::shared_ptr<const engine::Template>& _obj);
    engine::GameObject* GetPoolObj(const std::shared_ptr<const engine::Template>& _obj,
                                   engine::GameObject* _parent, bool _worldPosStart);
    engine::GameObject* GetPoolObj(const std::shared_ptr<const engine::Template>& _obj,
                                   engine::GameObject* _parent);

    void OnDespawn(engine::GameObject* _obj);
    void OnDespawnAll();
    void OnDestroyObj(engine::GameObject* obj);

    // Counts the pools in the list, not the instances they hold.
    int poolCount() const { return static_cast<int>(objRefabPool_List.size()); }

protected:
    // Only the pointer is set here; code that reads instance before Start may find it while
    // OnPoolInit has not yet run.
    void Awake() override { instance = this; }
    void Start() override { OnPoolInit(); }

private:
    void Register(const std::shared_ptr<const engine::Template>& obj);
    static engine::GameObject* Attach(engine::GameObject* obj, engine::GameObject* parent,
                                      bool worldPosStart);

    std::vector<std::shared_ptr<engine::PrefabPool>> objRefabPool_List;
};
