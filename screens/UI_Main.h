#pragma once

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

#include <optional>
#include <vector>

// The home-and-play controller. This part holds what happens on the play field: picking
// models with the finger, the goal box slots, the map scroll bar and the win test.
class UI_Main : public engine::Component {
public:
    static inline UI_Main* instance = nullptr;

    // Picking.
    engine::Handle<engine::GameObject> m_Hint_Obj;
    engine::Handle<engine::GameObject> m_Hand_Obj_1;
    engine::Handle<engine::GameObject> m_Hand_Obj_2;
    engine::Handle<engine::GameObject> m_Hand_Obj_3;
    engine::Handle<engine::Text> m_Tries_Text;
    engine::Handle<engine::GameObject> m_SelectModel_Obj;
    engine::Handle<engine::Image> m_Select_Img;
    float radius = 0.8f;
    int curTriesNum = 0;
    bool isStart = false;

    // Goal boxes.
    std::vector<engine::Handle<engine::GameObject>> m_Find_Tra;
    float boxSpacing = 0;
    float maxBoxNum = 0;
    int boxCapacity = 0;
    engine::Handle<engine::GameObject> m_Star_Obj;
    engine::Handle<engine::Text> m_StarNum_Text;
    engine::Handle<engine::GameObject> m_BottomBtnList_Obj;

    static void Reflect(engine::Fields<UI_Main>& f);
    const char* TypeName() const override { return "UI_Main"; }
    ~UI_Main() override;

    // One frame of press, hold and release.
    void OnUpdate_GetModel();
    // The release of the grabbed model.
    void OnDestroyModel();
    void OnShow_SelectModel_False();
    engine::GameObject* grabbedModel() const { return curObj.Get(); }

    void OnInit_FindList();
    void OnFindModel(int _modelID, engine::Vec3 _pos);
    void OnClick_MapScrollbar(float _val);

    void OnPause() { isStart = false; }
    void OnInit_Star();
    void OnAddStar();
    void IsGameWin();

protected:
    void Awake() override { instance = this; }
    void Update() override { OnUpdate_GetModel(); }

private:
    // The first wanted model the sphere along the pointer ray touches, in the engine's order.
    engine::GameObject* CastWantedModel();
    void OnPress();
    void OnHold();
    void OnRelease();
    engine::Task IOnShow_SelectModel_False();
    engine::Task IIsGameWin();
    void ShowMarkerChild(int child, bool shown);

    bool isSelect = false;
    engine::Ray ray;
    std::optional<engine::RaycastHit> hit;
    std::vector<engine::RaycastHit> hits;
    engine::Handle<engine::GameObject> curObj;
    engine::Handle<engine::GameObject> endObj;
};
