/*
 * Plays a made-up climb up the leaderboard. OpenPanel starts the IRanking coroutine, which works
 * out the gains, stores the new rank and score, fills the rows, and after two waits starts the
 * player row's move and the label counts. It then sets isValue, and from there Update drives the
 * scrollbar from 0 to 1.
 */
#include "screens/UI_Rank.h"

#include "core/StageCache.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/Scrollbar.h"
#include "profile/UserData.h"
#include "screens/UI_Rank_Item.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"
#include "ui/UI_TextAnim.h"

#include <algorithm>

namespace {

constexpr int kRowsAbove = 2;
constexpr int kLabelSteps = 10;
constexpr float kBeforeScroll = 0.1f;
constexpr float kBeforeClimb = 1;
constexpr float kClimbSeconds = 0.5f;
constexpr float kClimbScale = 1.3f;
constexpr int kTopRank = 1;

// Does nothing when the object or its UI_TextAnim is absent.
void CountLabel(const engine::Handle<engine::GameObject>& obj, int from, int to, const char* prefix) {
    if (auto* anim = obj ? obj->GetComponent<UI_TextAnim>() : nullptr)
        anim->Init(static_cast<float>(from), static_cast<float>(to), prefix, kLabelSteps, 0);
}

} // namespace

void UI_Rank::Reflect(engine::Fields<UI_Rank>& f) {
    f.Inherit<UIParent>()
        .Add("m_Close_Btn_Obj", &UI_Rank::m_Close_Btn_Obj)
        .Add("m_UI_Obj", &UI_Rank::m_UI_Obj)
        .Add("m_Ranking_ScrollRect", &UI_Rank::m_Ranking_ScrollRect)
        .Add("m_Ranking_List_Tra", &UI_Rank::m_Ranking_List_Tra)
        .Add("m_RankItem_Template", &UI_Rank::m_RankItem_Template)
        .Add("m_PlayerRanking_Obj", &UI_Rank::m_PlayerRanking_Obj)
        .Add("m_PlayerRank_Text_Obj", &UI_Rank::m_PlayerRank_Text_Obj)
        .Add("m_PlayerScore_Text_Obj", &UI_Rank::m_PlayerScore_Text_Obj)
        .Add("m_PlayerPos_Tra_1", &UI_Rank::m_PlayerPos_Tra_1)
        .Add("m_PlayerPos_Tra_2", &UI_Rank::m_PlayerPos_Tra_2);
}

void UI_Rank::Awake() {
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
}

void UI_Rank::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_Rank::Init() {
    StartCoroutine(IRanking());
}

void UI_Rank::OnClick_Close_Btn() {
    UIManager::CloseUI(gameObject(), false);
    UIManager::OpenUI(UIID::UI_Win, UIID::UI_None);
}

void UI_Rank::Update() {
    if (!isValue) return;
    // Elapsed seconds serve directly as the scroll position, so the scroll takes one second, twice
    // as long as the row's climb.
    curValue += engine::Time::deltaTime();
    if (curValue >= 1) {
        curValue = 1;
        isValue = false;
    }
    SetScroll(curValue);
}

void UI_Rank::SetScroll(float value) {
    engine::Scrollbar* bar = m_Ranking_ScrollRect ? m_Ranking_ScrollRect->verticalScrollbar() : nullptr;
    if (bar) bar->SetValue(value);
}

engine::GameObject* UI_Rank::Row(int index) {
    if (!m_Ranking_List_Tra) return nullptr;
    // Existing rows are reused before new ones are made, so reopening the panel does not grow the
    // list needlessly.
    if (index < m_Ranking_List_Tra->childCount()) return m_Ranking_List_Tra->GetChild(index);
    return engine::Instantiate(m_RankItem_Template, m_Ranking_List_Tra.Get());
}

engine::Task UI_Rank::IRanking() {
    // Stops a scroll still running from an earlier start while the list is rebuilt.
    isValue = false;
    UI_Config* config = UI_Config::Instance();
    StageCache* stage = config ? config->stageCache.get() : nullptr;
    addScore = stage ? UI_Config::GetPlayerAddScore(stage->star, stage->subTime) : 0;
    curScore = UserData::GetPlayerScore();
    subRank = engine::Random::Range(StaticData::addRankScore.x, StaticData::addRankScore.y);
    curRank = UserData::GetPlayerRank();
    // Nobody ranks above first place: the climb ends there.
    subRank = std::clamp(subRank, 0, std::max(0, curRank - kTopRank));
    // Stored before any animation, so closing the panel early loses nothing. With rank 3 and a
    // draw of 5, the clamp leaves 2 and rank 1 is saved.
    UserData::SetPlayerRankAndScore(curRank - subRank, curScore + addScore);

    if (m_Ranking_List_Tra)
        for (int i = 0; i < m_Ranking_List_Tra->childCount(); ++i)
            m_Ranking_List_Tra->GetChild(i)->SetActive(false);
    PanelTools::SetShown(m_UI_Obj, true);
    // Lists two ranks above the new one down to the old one. From rank 50 with a climb of 5, the
    // eight rows run from 43 to 50, and row 2 holds the new rank 45.
    for (int i = 0; i <= subRank + kRowsAbove; ++i) {
        int rank = curRank - subRank - kRowsAbove + i;
        engine::GameObject* row = Row(i);
        if (!row) break;
        // Near the top the first ranks fall below 1 and are hidden: going from 3 to 1, rows 0 and
        // 1 would be -1 and 0.
        row->SetActive(rank >= kTopRank);
        if (auto* item = row->GetComponent<UI_Rank_Item>()) item->Init(i, rank, 0, 0);
    }
    if (m_PlayerRanking_Obj) {
        if (auto* item = m_PlayerRanking_Obj->GetComponent<UI_Rank_Item>())
            item->Init(0, curRank, curScore, 1);
        // Position and scale are reset because an earlier climb leaves the row moved and enlarged.
        if (m_PlayerPos_Tra_1) m_PlayerRanking_Obj->SetPosition(m_PlayerPos_Tra_1->position());
        m_PlayerRanking_Obj->SetLocalScale({1, 1, 1});
    }

    co_await engine::WaitForSeconds{kBeforeScroll};
    curValue = 0;
    SetScroll(0);
    co_await engine::WaitForSeconds{kBeforeClimb};
    if (m_PlayerRanking_Obj) {
        engine::TweenManager& tweens = engine::TweenManager::Current();
        if (m_PlayerPos_Tra_2)
            tweens.Move(m_PlayerRanking_Obj.Get(), m_PlayerPos_Tra_2->position(), kClimbSeconds);
        tweens.Scale(m_PlayerRanking_Obj.Get(), kClimbScale, kClimbSeconds);
    }
    // The labels count from the old values kept in the fields, as the profile already holds the
    // new ones.
    CountLabel(m_PlayerRank_Text_Obj, curRank, curRank - subRank, "# ");
    CountLabel(m_PlayerScore_Text_Obj, curScore, curScore + addScore, "");
    isValue = true;
}
