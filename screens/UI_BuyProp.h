#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "play/GameState.h"
#include "ui/UIParent.h"

#include <functional>

namespace engine {
class Image;
class Text;
} // namespace engine

// The prop-purchase panel: opened during play when a prop runs out, it pauses play, sells a pack
// of that prop for gold and gives gold for a rewarded video a few times a day.
class UI_BuyProp : public UIParent {
public:
    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    engine::Handle<engine::Image> m_Prop_Img;
    engine::Handle<engine::Text> m_AddPropNum_Text;
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;
    engine::Handle<engine::GameObject> m_Buy_Btn_Obj;
    engine::Handle<engine::Text> m_BuyPrice_Text;
    int buyType = 0;
    int buyNum = 0;
    engine::Handle<engine::GameObject> m_AddGold_Btn_Obj;
    engine::Handle<engine::Text> m_LookADNum_Text;
    engine::Handle<engine::Text> m_AddGoldNum_Text;

    static void Reflect(engine::Fields<UI_BuyProp>& f);
    const char* TypeName() const override { return "UI_BuyProp"; }

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override;
    // Offers prop `type` (2 hint, 3 clock freeze, 4 magnet, 5 extra time).
    void Init(int type, std::function<void()> _action);
    void OnInit_AddGold_Btn();

    void OnClick_Buy_Btn();
    void OnClick_AddGold_Btn();
    void OnClick_Close_Btn();
    void OnAddGold();
    void OnClose();

protected:
    void Awake() override;

private:
    // Shows the gold-for-video button again after a moment, while the day's rewards last.
    engine::Task IShowAddGold_Btn();
    void PlayAnimations(bool reverse);

    int buyPrice = 0;
    // The play state the panel found, given back when it closes.
    GameState foundState = GameState::Playing;
    // Kept as given; no purchase calls it.
    std::function<void()> action;
};
