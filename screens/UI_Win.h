#pragma once

#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/UIParent.h"

#include <memory>
#include <vector>

// The win panel: the level's stars, stored with the win, drawn plain or multiplied for a video,
// fly into the star-chest bar, and a full star chest opens for gold and a prop.
class UI_Win : public UIParent {
public:
    static inline UI_Win* instance = nullptr;

    engine::Handle<engine::GameObject> m_StarChest_Obj;
    engine::Handle<engine::Slider> m_StarChest_Slider;
    engine::Handle<engine::Text> m_StarChest_Progress_Text;
    engine::Handle<engine::GameObject> m_StarImg_Tra_1;
    engine::Handle<engine::Text> m_StarNum_Text;
    engine::Handle<engine::GameObject> m_DrawStar_Btn_Obj;
    engine::Handle<engine::GameObject> m_DoubleStarItem_Obj;
    engine::Handle<engine::GameObject> m_StarImg_Tra_2;
    engine::Handle<engine::Text> m_DoubleStarNum_Text;
    engine::Handle<engine::GameObject> m_DoubleDrawStar_Btn_Obj;
    engine::Handle<engine::Text> m_DoubleVar_Text;
    engine::Handle<engine::GameObject> m_OpenChest_Obj;
    engine::Handle<engine::GameObject> m_OpenChest_Img_Obj;
    // The light that bursts from the star chest as it opens, and the chest's open picture.
    engine::Handle<engine::GameObject> m_OpenChest_Burst_Obj;
    std::shared_ptr<const engine::Sprite> m_OpenChest_Open_Sprite;
    engine::Handle<engine::GameObject> m_OpenChest_List_Obj;
    engine::Handle<engine::GameObject> m_OpenChest_Btn_Obj;
    engine::Handle<engine::GameObject> m_SkipChest_Btn_Obj;
    engine::Handle<engine::GameObject> m_ClaimChest_Btn_Obj;
    int doubleVar = 1;
    int startStar = 0;
    std::vector<int> m_Prop_List;
    int propID = 0;
    int propNum = 0;
    int goldNum = 0;
    // Shown while the stars fly: it keeps the draw buttons from being pressed again.
    engine::Handle<engine::GameObject> m_Panel_Obj;

    static void Reflect(engine::Fields<UI_Win>& f);
    const char* TypeName() const override { return "UI_Win"; }
    ~UI_Win() override;

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override { UIParent::ClosePanel(isAnim); }
    void Init();
    void OnShow_StarChest();
    void OnShow_OpenChest();

    void OnClick_DrawStar_Btn();
    void OnClick_DoubleDrawStar_Btn();
    void OnClick_OpenChest_Btn();
    void OnClick_SkipChest_Btn();
    void OnClick_CliamChest_Btn();
    void OnDoubleDrawStar();
    void OnDrawStar(int var);
    void OnClose();

protected:
    void Awake() override;

private:
    engine::Task IOnDrawStar(bool doubled);
    engine::Task IShowChestPrizes();

    // The chest's closed picture as laid out, put back for the next opening.
    std::shared_ptr<const engine::Sprite> closedChestSprite_;
    unsigned revealTask_ = 0;
    int LevelStars() const;
};
