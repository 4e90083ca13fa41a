/*
 * Fills the goal box slots of the play field, passes found models on to them and decides whether a
 * level is won. OnInit_FindList pairs slot i with entry i of the game's boxIDList, and OnFindModel
 * relies on that pairing to find the slot again. The win test is a coroutine started by IsGameWin:
 * it waits, looks at what is left under the target object, then lets play go on or ends in
 * OnGame_ClearedWin.
 */
#include "screens/UI_Main.h"

#include "core/StaticData.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/UI_Play_Find_Item.h"
#include "play/WaitForResume.h"
#include "profile/UserData.h"

#include <algorithm>

namespace {
// The pose of a goal slot while the goal list is read: raised and a fifth larger.
// IOnClick_CloseFind_Btn later tweens the slot to its play position and a scale of 1.
constexpr engine::Vec3 kSlotLocalPos{0, 1.2f, 0};
constexpr float kSlotScale = 1.2f;
constexpr float kWinTestDelay = 1.5f;
} // namespace

// Fields are registered under the names of their members, on top of those of UIParent. Running
// values of a level, such as curLevelTime and curTriesNum, are not registered.
void UI_Main::Reflect(engine::Fields<UI_Main>& f) {
    f.Inherit<UIParent>()
        .Add("m_PromptDeleteAll_Obj", &UI_Main::m_PromptDeleteAll_Obj)
        .Add("m_BG_Obj", &UI_Main::m_BG_Obj)
        .Add("m_BG_Color", &UI_Main::m_BG_Color)
        .Add("m_Panel_Obj", &UI_Main::m_Panel_Obj)
        .Add("m_Top_Obj", &UI_Main::m_Top_Obj)
        .Add("m_LevelTime_Text", &UI_Main::m_LevelTime_Text)
        .Add("m_LevelList_Obj", &UI_Main::m_LevelList_Obj)
        .Add("m_CurLevel_Text", &UI_Main::m_CurLevel_Text)
        .Add("m_StarNum_Text", &UI_Main::m_StarNum_Text)
        .Add("m_FindInfo_Obj", &UI_Main::m_FindInfo_Obj)
        .Add("m_Find_List_Tra", &UI_Main::m_Find_List_Tra)
        .Add("m_CloseFind_Btn_Obj", &UI_Main::m_CloseFind_Btn_Obj)
        .Add("m_Map_Scrollbar", &UI_Main::m_Map_Scrollbar)
        .Add("m_StartGame_Btn_Obj", &UI_Main::m_StartGame_Btn_Obj)
        .Add("m_LevelChest_Btn_Obj", &UI_Main::m_LevelChest_Btn_Obj)
        .Add("m_LevelChest_Slider", &UI_Main::m_LevelChest_Slider)
        .Add("m_LevelChest_Progress_Text", &UI_Main::m_LevelChest_Progress_Text)
        .Add("m_StarChest_Btn_Obj", &UI_Main::m_StarChest_Btn_Obj)
        .Add("m_StarChest_Slider", &UI_Main::m_StarChest_Slider)
        .Add("m_StarChest_Progress_Text", &UI_Main::m_StarChest_Progress_Text)
        .Add("m_Shop_Btn_Obj", &UI_Main::m_Shop_Btn_Obj)
        .Add("m_Skip_Btn_Obj", &UI_Main::m_Skip_Btn_Obj)
        .Add("m_Pause_Btn_Obj", &UI_Main::m_Pause_Btn_Obj)
        .Add("m_CoolTime_Obj", &UI_Main::m_CoolTime_Obj)
        .Add("m_WinCue_Obj", &UI_Main::m_WinCue_Obj)
        .Add("m_TimeUpCue_Obj", &UI_Main::m_TimeUpCue_Obj)
        .Add("m_Hint_Obj", &UI_Main::m_Hint_Obj)
        .Add("m_Hand_Obj_1", &UI_Main::m_Hand_Obj_1)
        .Add("m_Hand_Obj_2", &UI_Main::m_Hand_Obj_2)
        .Add("m_Hand_Obj_3", &UI_Main::m_Hand_Obj_3)
        .Add("m_Hand_Obj_4", &UI_Main::m_Hand_Obj_4)
        .Add("m_Tries_Text", &UI_Main::m_Tries_Text)
        .Add("m_SelectModel_Obj", &UI_Main::m_SelectModel_Obj)
        .Add("m_Select_Img", &UI_Main::m_Select_Img)
        .Add("radius", &UI_Main::radius)
        .Add("m_Find_Tra", &UI_Main::m_Find_Tra)
        .Add("boxSpacing", &UI_Main::boxSpacing)
        .Add("maxBoxNum", &UI_Main::maxBoxNum)
        .Add("boxCapacity", &UI_Main::boxCapacity)
        .Add("m_Star_Obj", &UI_Main::m_Star_Obj)
        .Add("m_BottomBtnList_Obj", &UI_Main::m_BottomBtnList_Obj)
        .Add("m_Hint_Img", &UI_Main::m_Hint_Img)
        .Add("m_Hint_Btn_Obj", &UI_Main::m_Hint_Btn_Obj)
        .Add("m_HintNum_Text", &UI_Main::m_HintNum_Text)
        .Add("m_CoolTime_Btn_Obj", &UI_Main::m_CoolTime_Btn_Obj)
        .Add("m_Magnet_Btn_Obj", &UI_Main::m_Magnet_Btn_Obj)
        .Add("m_MagnetNum_Text", &UI_Main::m_MagnetNum_Text)
        .Add("m_AddLevelTime_Btn_Obj", &UI_Main::m_AddLevelTime_Btn_Obj)
        .Add("m_AddLevelTimeNum_Text", &UI_Main::m_AddLevelTimeNum_Text);
}

UI_Main::~UI_Main() {
    // A newer UI_Main may already have put itself into instance; the test keeps this destructor
    // from clearing that one.
    if (instance == this) instance = nullptr;
}

void UI_Main::OnInit_FindList() {
    Qel_Game* game = Qel_Game::instance;
    if (!game) return;
    // With three kinds and five slots, slots 0 to 2 are shown and filled while 3 and 4 are hidden.
    // An empty handle is skipped but still uses up its index, so the kind at that index gets no
    // box.
    for (size_t i = 0; i < m_Find_Tra.size(); ++i) {
        engine::GameObject* slot = m_Find_Tra[i].Get();
        if (!slot) continue;
        // A level with fewer kinds than the last one leaves no stale box standing.
        if (i >= game->boxIDList.size()) {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);
        slot->SetLocalPosition(kSlotLocalPos);
        slot->SetLocalScale({kSlotScale, kSlotScale, kSlotScale});
        // The children are hidden before Init runs, so nothing the slot showed for its former kind
        // stays up by itself.
        for (const auto& child : slot->children())
            child->SetActive(false);
        int kind = game->boxIDList[i];
        // A kind without an entry in targetNumDict starts with a count of 0.
        auto count = game->targetNumDict.find(kind);
        if (auto* item = slot->GetComponent<UI_Play_Find_Item>())
            item->Init(kind, count != game->targetNumDict.end() ? count->second : 0);
    }
}

void UI_Main::OnFindModel(int _modelID, engine::Vec3 _pos) {
    Qel_Game* game = Qel_Game::instance;
    if (!game) return;
    // The first entry of the kind decides the slot, so a kind listed twice would report to the
    // earlier box. A model whose kind is not listed is ignored.
    auto it = std::find(game->boxIDList.begin(), game->boxIDList.end(), _modelID);
    if (it == game->boxIDList.end()) return;
    auto i = static_cast<size_t>(it - game->boxIDList.begin());
    // A level may list more kinds than there are slots; those beyond the last slot have no box to
    // tell.
    if (i >= m_Find_Tra.size() || !m_Find_Tra[i]) return;
    if (auto* item = m_Find_Tra[i]->GetComponent<UI_Play_Find_Item>()) item->OnDestroyModel(_modelID, _pos);
}

void UI_Main::OnClick_MapScrollbar(float _val) {
    // Guide hand 3 points at this bar, so the first move of the bar on the guide level has taught
    // its lesson and puts the hand away.
    if (m_Hand_Obj_3 && UserData::GetRecentLevel() == StaticData::noviceGuideLevel)
        m_Hand_Obj_3->SetActive(false);
    if (Qel_Game::instance) Qel_Game::instance->OnCamera_Move(_val);
}

void UI_Main::IsGameWin() {
    Qel_Game* game = Qel_Game::instance;
    if (!game || game->gameState == GameState::Result) return;
    // A box turning over pauses play for a moment and its own test covers this one; the
    // player's pause only delays the test.
    if (game->gameState == GameState::Pause && !Qel_Game::IsPlayHeld()) return;
    StartCoroutine(IIsGameWin());
}

engine::Task UI_Main::IIsGameWin() {
    // The delay runs first and the wait for play to resume second, so a pause opened during the
    // 1.5 seconds still holds the result back until it ends.
    co_await engine::WaitForSeconds{kWinTestDelay};
    co_await WaitForResume{};
    // Both instances are read after the waits, not carried across them, because the scene may have
    // changed in the meantime.
    Qel_Game* game = Qel_Game::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!game || !tra || !tra->m_Target_Tra) co_return;
    // Children are counted now, not when the test was asked for, so a model taken during the delay
    // no longer stands against the win.
    if (tra->m_Target_Tra->childCount() > 0) {
        // A level the clock has ended meanwhile stays ended.
        game->OnGame_Continue();
    } else {
        OnGame_ClearedWin();
    }
}

bool UI_Main::IsFieldCleared() const {
    // A missing target object counts as not cleared, so a field that is not there cannot be
    // mistaken for a win.
    Qel_GameTra* tra = Qel_GameTra::instance;
    return tra && tra->m_Target_Tra && tra->m_Target_Tra->childCount() == 0;
}

void UI_Main::OnGame_ClearedWin() {
    if (Qel_Game::instance) Qel_Game::instance->OnGame_Win();
    if (m_BottomBtnList_Obj) m_BottomBtnList_Obj->SetActive(false);
}
