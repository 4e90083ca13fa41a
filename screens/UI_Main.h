#pragma once

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/UIParent.h"

#include <optional>
#include <vector>

// The home-and-play controller: the home screen with its level strip, chests and start button,
// the level start, and on the play field the picking, the goal box slots, the map scroll bar,
// the level clock and the outcome of a level.
class UI_Main : public UIParent {
public:
    static inline UI_Main* instance = nullptr;

    // Home screen.
    engine::Handle<engine::GameObject> m_PromptDeleteAll_Obj;
    engine::Handle<engine::GameObject> m_BG_Obj;
    engine::Color m_BG_Color;
    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_Top_Obj;
    engine::Handle<engine::Text> m_LevelTime_Text;
    engine::Handle<engine::GameObject> m_LevelList_Obj;
    engine::Handle<engine::Text> m_CurLevel_Text;
    engine::Handle<engine::Text> m_StarNum_Text;
    engine::Handle<engine::GameObject> m_FindInfo_Obj;
    engine::Handle<engine::GameObject> m_Find_List_Tra;
    engine::Handle<engine::GameObject> m_CloseFind_Btn_Obj;
    engine::Handle<engine::Scrollbar> m_Map_Scrollbar;
    engine::Handle<engine::GameObject> m_StartGame_Btn_Obj;
    engine::Handle<engine::GameObject> m_LevelChest_Btn_Obj;
    engine::Handle<engine::Slider> m_LevelChest_Slider;
    engine::Handle<engine::Text> m_LevelChest_Progress_Text;
    engine::Handle<engine::GameObject> m_StarChest_Btn_Obj;
    engine::Handle<engine::Slider> m_StarChest_Slider;
    engine::Handle<engine::Text> m_StarChest_Progress_Text;
    engine::Handle<engine::GameObject> m_Shop_Btn_Obj;
    engine::Handle<engine::GameObject> m_Skip_Btn_Obj;
    engine::Handle<engine::GameObject> m_Pause_Btn_Obj;

    // Level clock.
    engine::Handle<engine::GameObject> m_CoolTime_Obj;
    // The moments a level ends: a celebration before the win panel, time up before the revive.
    engine::Handle<engine::GameObject> m_WinCue_Obj;
    engine::Handle<engine::GameObject> m_TimeUpCue_Obj;
    float curLevelTime = 0;
    bool isCoolTime = false;
    float coolTime = 0;
    int createStarSum = 0;
    float playVarTime = 0;

    // Picking.
    engine::Handle<engine::GameObject> m_Hint_Obj;
    engine::Handle<engine::GameObject> m_Hand_Obj_1;
    engine::Handle<engine::GameObject> m_Hand_Obj_2;
    engine::Handle<engine::GameObject> m_Hand_Obj_3;
    // The drag-to-dig guide: a finger drawing a stroke across a buried wanted model.
    engine::Handle<engine::GameObject> m_Hand_Obj_4;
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
    engine::Handle<engine::GameObject> m_BottomBtnList_Obj;

    // Props: the hint marker and the four buttons of the prop row.
    engine::Handle<engine::Image> m_Hint_Img;
    engine::Handle<engine::GameObject> m_Hint_Btn_Obj;
    engine::Handle<engine::Text> m_HintNum_Text;
    engine::Handle<engine::GameObject> m_CoolTime_Btn_Obj;
    engine::Handle<engine::GameObject> m_Magnet_Btn_Obj;
    engine::Handle<engine::Text> m_MagnetNum_Text;
    engine::Handle<engine::GameObject> m_AddLevelTime_Btn_Obj;
    engine::Handle<engine::Text> m_AddLevelTimeNum_Text;

    static void Reflect(engine::Fields<UI_Main>& f);
    const char* TypeName() const override { return "UI_Main"; }
    ~UI_Main() override;

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override { UIParent::ClosePanel(isAnim); }
    // The home screen, with the play field of the current level built behind it.
    void Init();
    // Hides the clock and the level label while the top bar lies over them.
    void CoverHeader(bool covered);
    void OnInit_LevelList();
    void OnInit_LevelChest();
    void OnInit_StarChest();
    void OnInit_Btn();

    // Level start.
    void OnClick_StartGame_Btn();
    engine::Task IOnClick_StartGame_Btn();
    void OnShow_CloseFind_Btn();
    void OnClick_CloseFind_Btn();
    void OnShow_NoviceGuide();
    // Once per profile, from the third level on, the first level that starts with a wanted model
    // buried under the heap shows how to dig to it. The clock waits while it shows; the player's
    // first press on the field, whatever it does, puts it away for good.
    void OnShow_DigGuide();
    bool IsDigGuideShown() const;
    // The player's touch of the field: the dig guide goes, and is marked met in the profile.
    void OnHide_DigGuide();
    void OnClick_LevelChest_Btn();
    void OnClick_StarChest_Btn();
    void OnClick_Shop_Btn();
    void OnClick_NoADs_Btn();
    void OnClick_Pause_Btn();

    // Level clock and outcome.
    void OnUpdate_LevelTime(float dt);
    void OnUpdate_CoolTime(float dt);
    void OnGame_Win();
    // The level lost to the clock says so, then offers the revive.
    void OnShow_TimeUp();
    void OnRelive();
    void OnGame_Restart();
    // Ends everything of the level being left or restarted: its pending sequences, the goal
    // boxes' turnovers, their tweens and the level's flags.
    void OnStop_Level();
    void OnInit_Star();
    void OnAddStar();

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

    // Props.
    void OnInit_Hint_Btn();
    void OnInit_CoolTime_Btn();
    void OnInit_Magnet_Btn();
    void OnInit_AddLevelTime_Btn();
    void OnClick_Hint_Btn();
    void OnClick_CoolTime_Btn();
    void OnClick_Magnet_Btn();
    void OnClick_AddLevelTime_Btn();
    void OnShow_CoolTime();
    void OnSubProp_AddLevelTime();
    void IsGameWin();

protected:
    void Awake() override;
    void Update() override {
        OnUpdate_GetModel();
        OnUpdate_Lift();
    }
    void FixedUpdate() override;

private:
    // The screen point a guide hand shows: a wanted model of the first box that nothing covers.
    std::optional<engine::Vec3> GuidePoint() const;
    // The stroke the dig guide draws, in canvas units: across the wanted model nearest the middle
    // of the screen that nothing of shows, if there is one.
    struct DigStroke {
        engine::Vec2 from, to;
    };
    std::optional<DigStroke> DigGuideStroke() const;
    void PlaceGuideCaption(engine::GameObject& hand) const;
    // The first wanted model the sphere along the pointer ray touches, in the engine's order.
    engine::GameObject* CastWantedModel();
    void OnPress();
    void OnHold();
    void OnRelease();
    // The grabbed model stands lifted while the finger holds it, and drops back when let go.
    void OnUpdate_Lift();
    engine::Task IOnShow_SelectModel_False();
    engine::Task IIsGameWin();
    bool IsFieldCleared() const;
    // The win of a field with no target left, and the prop buttons put away.
    void OnGame_ClearedWin();
    void ShowMarkerChild(int child, bool shown);
    // A press on a model nobody wants: the cross shakes under the finger and the fail sound plays.
    void OnWrongPick();
    engine::Task IOnShake_Cross();
    engine::Task IOnClick_CloseFind_Btn();
    engine::Task IOnRelive();
    engine::Task IOnShow_Win();
    engine::Task IOnShow_TimeUp();
    engine::Task IOnHint();
    // Opens the purchase panel for prop `type` when its stock is empty; true when it did.
    bool OfferProp(int type, int stock);
    void SetTriesText();
    void OpenChest(int type);
    void HideGoalList();
    void OnStop_Flights();

    bool isDraw_LevelChest = false;
    bool isDraw_StarChest = false;

    bool isSelect = false;
    // A press that came while a box turned over, and whether it was let go before play went on.
    bool isPressWaiting = false;
    bool isPressWaitingReleased = false;
    engine::Ray ray;
    std::optional<engine::RaycastHit> hit;
    std::vector<engine::RaycastHit> hits;
    engine::Handle<engine::GameObject> curObj;
    engine::Handle<engine::GameObject> endObj;
    engine::Handle<engine::GameObject> liftObj;
    float liftAmount = 0;
};
