#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Template.h"
#include "engine/time/Task.h"
#include "engine/widgets/ScrollRect.h"
#include "ui/UIParent.h"

#include <memory>

// The simulated leaderboard after a level: the stored rank and score improve, and the player's
// row climbs past invented rivals while the list scrolls and the labels count. Ranks stop at 1.
class UI_Rank : public UIParent {
public:
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    engine::Handle<engine::ScrollRect> m_Ranking_ScrollRect;
    // Child 0 is a row made from m_RankItem_Template; more rows are made from it when needed.
    engine::Handle<engine::GameObject> m_Ranking_List_Tra;
    std::shared_ptr<const engine::Template> m_RankItem_Template;
    engine::Handle<engine::GameObject> m_PlayerRanking_Obj;
    engine::Handle<engine::GameObject> m_PlayerRank_Text_Obj;
    engine::Handle<engine::GameObject> m_PlayerScore_Text_Obj;
    engine::Handle<engine::GameObject> m_PlayerPos_Tra_1;
    engine::Handle<engine::GameObject> m_PlayerPos_Tra_2;
    int addScore = 0;
    int curScore = 0;
    int subRank = 0;
    int curRank = 0;
    float curValue = 0;
    bool isValue = false;

    static void Reflect(engine::Fields<UI_Rank>& f);
    const char* TypeName() const override { return "UI_Rank"; }

    void OpenPanel() override;
    void Init();
    void OnClick_Close_Btn();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Task IRanking();
    engine::GameObject* Row(int index);
    void SetScroll(float value);
};
