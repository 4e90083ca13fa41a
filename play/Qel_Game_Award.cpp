/*
 * Pays out an award and shows it arriving: icons fly from a start point to the control that
 * displays the item, the amount is credited in the same call, and that display is refreshed after
 * a short delay. The type number drives each step through a switch of its own and also indexes the
 * icon list, so a new type needs a case in all of them and an entry in that list. A number outside
 * the enum flies, credits and refreshes nothing.
 */
#include "engine/time/Random.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "screens/UI_Top.h"
#include "ui/AddItem_Anim.h"
#include "ui/UIManager.h"

namespace {

constexpr float kShowDelay = 0.7f;
constexpr int kMinGoldIcons = 5;
constexpr int kMaxGoldIcons = 10; // excluded

enum AwardType { Gold = 0, Power = 1, Hint = 2, CoolTime = 3, Magnet = 4, AddLevelTime = 5 };

// The bar, when it is on screen: an award that lands while it shows goes through it.
UI_Top* OpenTopBar() {
    // A bar that exists but is hidden counts as absent, so ShowAward skips its refresh;
    // AwardDestination makes no such check.
    engine::GameObject* bar = UIManager::GetUi(UIID::UI_Top);
    return bar && bar->activeInHierarchy() ? bar->GetComponent<UI_Top>() : nullptr;
}

// A Hint award of 3 sends 3 icons and a negative one sends none, while Gold sends 5 to 9 even for
// an amount of 0.
int IconCount(int type, int num) {
    switch (type) {
    case Gold:
        // Gold shows a handful of coins whatever the amount.
        return engine::Random::Range(kMinGoldIcons, kMaxGoldIcons);
    case Power:
        return 1;
    case Hint:
    case CoolTime:
    case Magnet:
    case AddLevelTime:
        return num > 0 ? num : 0;
    default:
        return 0;
    }
}

} // namespace

void Qel_Game::OnAddAwardAnim(int type, int num, engine::Vec3 startPos) {
    engine::GameObject* to = AwardDestination(type);
    if (to && type >= 0 && type < static_cast<int>(m_AwardIcon_Objs.size()))
        for (int i = IconCount(type, num); i > 0; --i)
            AddItem_Anim::Fly(m_AwardIcon_Objs[type], startPos, to->position(), m_AwardIcon_Tra.Get());
    // Credited whether or not icons could fly, and before the delay, so the amount does not depend
    // on the coroutine reaching its end.
    GrantAward(type, num);
    StartCoroutine(IOnAddAwardAnim(type));
}

engine::Task Qel_Game::IOnAddAwardAnim(int type) {
    // The screens are looked up after this wait, not held across it, since they may change
    // meanwhile.
    co_await engine::WaitForSeconds{kShowDelay};
    ShowAward(type);
}

engine::GameObject* Qel_Game::AwardDestination(int type) {
    UI_Top* top = UI_Top::instance;
    UI_Main* main = UI_Main::instance;
    switch (type) {
    case Gold:
        return top ? top->m_Gold_Obj.Get() : nullptr;
    case Power:
        return top ? top->m_Power_Obj.Get() : nullptr;
    case Hint:
        return main ? main->m_Hint_Btn_Obj.Get() : nullptr;
    case CoolTime:
        return main ? main->m_CoolTime_Obj.Get() : nullptr;
    case Magnet:
        return main ? main->m_Magnet_Btn_Obj.Get() : nullptr;
    case AddLevelTime:
        return main ? main->m_AddLevelTime_Btn_Obj.Get() : nullptr;
    default:
        return nullptr;
    }
}

void Qel_Game::GrantAward(int type, int num) {
    switch (type) {
    case Gold:
        UserData::AddGold(num);
        break;
    case Power:
        UserData::AddPower(num);
        break;
    case Hint:
        UserData::AddHintNum(num);
        break;
    case CoolTime:
        UserData::AddCoolTimeNum(num);
        break;
    case Magnet:
        UserData::AddMagnetNum(num);
        break;
    case AddLevelTime:
        UserData::AddAddLevelTimeNum(num);
        break;
    default:
        break;
    }
}

void Qel_Game::ShowAward(int type) {
    UI_Main* main = UI_Main::instance;
    switch (type) {
    case Gold:
        if (UI_Top* top = OpenTopBar()) top->OnInit_Gold();
        break;
    case Power:
        if (UI_Top* top = OpenTopBar()) top->OnInit_Power();
        break;
    case Hint:
        if (main) main->OnInit_Hint_Btn();
        break;
    case CoolTime:
        if (main) main->OnInit_CoolTime_Btn();
        break;
    case Magnet:
        if (main) main->OnInit_Magnet_Btn();
        break;
    case AddLevelTime:
        if (main) main->OnInit_AddLevelTime_Btn();
        break;
    default:
        break;
    }
}
