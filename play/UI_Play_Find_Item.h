#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"

// One goal box: shows a wanted kind, counts the models collected for it, and when complete
// slides away and comes back with the next queued kind.
class UI_Play_Find_Item : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Model_Img;
    engine::Handle<engine::GameObject> m_TickImg_Obj;
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    int index = 0;
    int targetID = 0;
    int targetNum = 0;
    int curNum = 0;
    bool isFinish = false;

    static void Reflect(engine::Fields<UI_Play_Find_Item>& f) {
        f.Add("m_Model_Img", &UI_Play_Find_Item::m_Model_Img)
            .Add("m_TickImg_Obj", &UI_Play_Find_Item::m_TickImg_Obj)
            .Add("index", &UI_Play_Find_Item::index);
    }
    const char* TypeName() const override { return "UI_Play_Find_Item"; }

    void Init(int _targetID, int _targetNum);
    void OnDestroyModel(int _id, engine::Vec3 _pos);
    void OnAddNum();
    // The node that carries the box on screen: the slot's grandparent.
    engine::GameObject* BoxBody() const;

private:
    // Stars fly from the box to the level's star counter, one tally each on arrival.
    void OnCreateStars();
    engine::Task IOnNextBox();
};
