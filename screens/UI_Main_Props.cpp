/*
 * Draws the prop buttons of the play screen and carries out their clicks. Each button is drawn
 * from the player's level and stock, except the clock freeze, which is drawn locked. A click first
 * needs play to be running, then OfferProp opens the buying panel if the stock is empty; otherwise
 * one prop is spent, its effect starts and the button is redrawn from the new stock. The hint runs
 * as a coroutine, while the extra time is granted only when its flying icon calls back.
 */
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetTweens.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_BuyProp.h"
#include "screens/UI_Main.h"
#include "screens/UI_Prompt.h"
#include "ui/AddItem_Anim.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"

#include <string>

namespace {

// Prop types as UI_BuyProp::Init receives them.
constexpr int kHintType = 2;
constexpr int kCoolTimeType = 3;
constexpr int kMagnetType = 4;
constexpr int kAddLevelTimeType = 5;
// Compared with the game's levelType; it shares the value 3 with kCoolTimeType, but the two are
// unrelated.
constexpr int kWideLevelType = 3;
constexpr int kNoMagnetPrompt = 100;
constexpr float kHintCameraSeconds = 0.2f;
constexpr float kHintFillSeconds = 0.5f;

// A prop button's child 0 is its lock (a label in its child 0), child 1 its face, whose child 1
// is the "empty" badge.
constexpr int kLock = 0;
constexpr int kFace = 1;
constexpr int kEmptyBadge = 1;

// A null object or a missing child is skipped, so callers can pass the result of GetChild straight
// in.
void SetChildShown(engine::GameObject* obj, int child, bool shown) {
    if (engine::GameObject* c = obj ? obj->GetChild(child) : nullptr) c->SetActive(shown);
}

void SetInteractable(engine::GameObject* obj, bool on) {
    if (auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr) button->SetInteractable(on);
}

// "LVL 30" in the player's language.
std::string LockText(int unlockLevel) {
    std::string text = UI_Config::GetLabelTxt("txt_lock_level");
    std::string number = std::to_string(unlockLevel);
    // Replaces each "%n" and resumes behind the inserted digits. For "LVL %n" and 30, the mark is
    // found at 4, the text becomes "LVL 30" and the search goes on from 6, where it ends. A text
    // without the mark comes back unchanged.
    for (size_t at = 0; (at = text.find("%n", at)) != std::string::npos; at += number.size())
        text.replace(at, 2, number);
    return text;
}

// Shows the lock with its level caption, hides the face and turns off clicks. The caption is
// optional: without it the button is still locked.
void ShowLocked(engine::GameObject* button, int unlockLevel) {
    if (!button) return;
    SetChildShown(button, kLock, true);
    engine::GameObject* lock = button->GetChild(kLock);
    engine::GameObject* caption = lock ? lock->GetChild(0) : nullptr;
    if (auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr)
        text->SetText(LockText(unlockLevel));
    SetChildShown(button, kFace, false);
    SetInteractable(button, false);
}

// The prop opens on the unlock level itself: with unlockLevel 30, level 29 shows the lock and
// level 30 the face with its count.
void ShowPropButton(engine::GameObject* button, engine::Text* count, int unlockLevel, int stock) {
    if (!button) return;
    if (UserData::GetRecentLevel() < unlockLevel) {
        ShowLocked(button, unlockLevel);
        return;
    }
    SetChildShown(button, kLock, false);
    SetChildShown(button, kFace, true);
    SetInteractable(button, true);
    if (count) count->SetText(std::to_string(stock));
    // An empty stock only adds the badge. The button stays clickable, since that click is what
    // leads to the buying panel.
    SetChildShown(button->GetChild(kFace), kEmptyBadge, stock <= 0);
}

bool Playing() {
    return Qel_Game::instance && Qel_Game::instance->gameState == GameState::Playing;
}

} // namespace

void UI_Main::OnInit_Hint_Btn() {
    ShowPropButton(m_Hint_Btn_Obj.Get(), m_HintNum_Text.Get(), StaticData::unlockLevel_Hint,
                   UserData::GetHintNum());
}

void UI_Main::OnInit_CoolTime_Btn() {
    // The clock freeze is never offered on the play screen.
    ShowLocked(m_CoolTime_Btn_Obj.Get(), StaticData::unlockLevel_CoolTime);
}

void UI_Main::OnInit_Magnet_Btn() {
    ShowPropButton(m_Magnet_Btn_Obj.Get(), m_MagnetNum_Text.Get(), StaticData::unlockLevel_Magnet,
                   UserData::GetMagnetNum());
}

void UI_Main::OnInit_AddLevelTime_Btn() {
    ShowPropButton(m_AddLevelTime_Btn_Obj.Get(), m_AddLevelTimeNum_Text.Get(),
                   StaticData::unlockLevel_AddLevelTime, UserData::GetAddLevelTimeNum());
}

// True means the click is finished and the caller must not spend anything. It is true for an empty
// stock even if the panel could not be opened, so the stock never drops below zero through a
// click.
bool UI_Main::OfferProp(int type, int stock) {
    if (stock > 0) return false;
    if (engine::GameObject* panel = UIManager::OpenUI(UIID::UI_BuyProp, UIID::UI_None))
        if (auto* buy = panel->GetComponent<UI_BuyProp>()) buy->Init(type, nullptr);
    return true;
}

void UI_Main::OnClick_Hint_Btn() {
    Qel_GameTra* tra = Qel_GameTra::instance;
    // Checked before the stock, so no hint is spent when no target is left on the field.
    if (!Playing() || !tra || !tra->m_Target_Tra || tra->m_Target_Tra->childCount() == 0) return;
    int stock = UserData::GetHintNum();
    if (OfferProp(kHintType, stock)) return;
    UserData::SetHintNum(stock - 1);
    StartCoroutine(IOnHint());
    OnInit_Hint_Btn();
}

// Points at one target whose kind a box is asking for: the first kind in boxIDList that is not -1,
// and the first target child of that kind. When none matches, the pointer is not moved, yet the
// waits and the fill still run.
engine::Task UI_Main::IOnHint() {
    Qel_Game* game = Qel_Game::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!game || !tra || !tra->m_Target_Tra) co_return;
    int kind = -1;
    for (int id : game->boxIDList)
        if (id != -1) {
            kind = id;
            break;
        }
    // A handle, because the model can be collected during the camera wait; it is tested again
    // before its position is used.
    engine::Handle<engine::GameObject> model;
    if (kind != -1)
        for (const auto& child : tra->m_Target_Tra->children())
            if (const Qel_Model* m = child->GetComponent<Qel_Model>(); m && m->modelID == kind) {
                model = child.get();
                break;
            }

    if (game->levelType == kWideLevelType) {
        if (model && game->camera_MoveScopes.size() > 1) {
            engine::Vec2 scope = game->camera_MoveScopes[1];
            // Turns the model's x into a share of the camera's range, where scope.x is the start
            // and scope.y the end. In a range from -4 to 4, a model at 2 gives (2 + 4) / 8 = 0.75.
            float v = (model->position().x - scope.x) / (scope.y - scope.x);
            if (m_Map_Scrollbar) m_Map_Scrollbar->SetValue(v);
            game->OnCamera_Move(v);
        }
        co_await engine::WaitForSeconds{kHintCameraSeconds};
    }
    UI_Config* config = UI_Config::Instance();
    engine::Camera* camera = config ? config->MainCamera.Get() : nullptr;
    if (model && camera && m_Hint_Obj) {
        // Projected only after the wait above, so on a wide level the screen point matches where
        // the camera is by then.
        engine::Vec3 p = camera->WorldToScreenPoint(model->position());
        m_Hint_Obj->SetActive(true);
        m_Hint_Obj->SetPosition({p.x, p.y, 0});
    }
    UIAnimation* pulse = m_Hint_Img ? m_Hint_Img->gameObject()->GetComponent<UIAnimation>() : nullptr;
    if (m_Hint_Img) {
        m_Hint_Img->SetFillAmount(0);
        // The pulse is switched off and the scale reset, so the ring fills at its normal size; the
        // pulse resumes when the fill time is over.
        if (pulse) pulse->SetEnabled(false);
        m_Hint_Img->gameObject()->SetLocalScale({1, 1, 1});
        engine::TweenFillAmount(m_Hint_Img.Get(), 1, kHintFillSeconds);
    }
    co_await engine::WaitForSeconds{kHintFillSeconds};
    if (pulse) pulse->SetEnabled(true);
    if (Qel_Game::instance) Qel_Game::instance->isCameraMove = true;
}

void UI_Main::OnClick_CoolTime_Btn() {
    Qel_Game* game = Qel_Game::instance;
    if (!Playing()) return;
    int stock = UserData::GetCoolTimeNum();
    if (OfferProp(kCoolTimeType, stock)) return;
    UserData::SetCoolTimeNum(stock - 1);
    // The freeze starts at the click, not when the icon lands: OnUpdate_LevelTime stops counting
    // and OnUpdate_CoolTime runs down coolTime instead.
    isCoolTime = true;
    // Added rather than set, so a second use during a freeze extends what is left of it.
    coolTime += static_cast<float>(StaticData::coolTime);
    if (m_CoolTime_Obj) {
        // The callback holds a handle and tests it, since the screen may be gone by the time the
        // icon arrives.
        engine::Handle<UI_Main> self = this;
        AddItem_Anim::Fly(game->m_AddCoolTime_Obj, gameObject()->position(), m_CoolTime_Obj->position(),
                          gameObject(), [self] {
                              if (self) self->OnShow_CoolTime();
                          });
    }
    OnInit_CoolTime_Btn();
}

void UI_Main::OnShow_CoolTime() {
    if (m_CoolTime_Obj) m_CoolTime_Obj->SetActive(true);
}

void UI_Main::OnClick_AddLevelTime_Btn() {
    Qel_Game* game = Qel_Game::instance;
    if (!Playing()) return;
    int stock = UserData::GetAddLevelTimeNum();
    if (OfferProp(kAddLevelTimeType, stock)) return;
    // The stock is reduced at the click, but the clock gains its time only in
    // OnSubProp_AddLevelTime, when the flight calls back.
    UserData::SetAddLevelTimeNum(stock - 1);
    if (m_CoolTime_Obj) {
        engine::Handle<UI_Main> self = this;
        AddItem_Anim::Fly(game->m_AddLevelTime_Obj, gameObject()->position(), m_CoolTime_Obj->position(),
                          gameObject(), [self] {
                              if (self) self->OnSubProp_AddLevelTime();
                          });
    }
    OnInit_AddLevelTime_Btn();
}

// Adds to whatever the clock shows at landing, so seconds that pass during the flight still count.
void UI_Main::OnSubProp_AddLevelTime() {
    curLevelTime += static_cast<float>(StaticData::addLevelTime);
}

void UI_Main::OnClick_Magnet_Btn() {
    Qel_Game* game = Qel_Game::instance;
    if (!Playing()) return;
    // A wide field has no magnet: it says so before looking at the stock.
    if (game->levelType == kWideLevelType) {
        if (engine::GameObject* prompt = UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None))
            if (auto* p = prompt->GetComponent<UI_Prompt>()) p->Init(kNoMagnetPrompt);
        return;
    }
    int stock = UserData::GetMagnetNum();
    if (OfferProp(kMagnetType, stock)) return;
    UserData::SetMagnetNum(stock - 1);
    // The magnet's work is left to the object created here; this method only pays for it and
    // redraws the button.
    engine::Instantiate(game->m_Magnet_Obj);
    OnInit_Magnet_Btn();
}
