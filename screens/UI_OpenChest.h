#pragma once

#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "ui/UIParent.h"

#include <memory>
#include <vector>

// The chest panel: a closed level chest (type 0) or star chest (type 1), opened to reveal gold
// and perhaps a prop, then claimed. It has no close button, and nothing is stored before Claim.
class UI_OpenChest : public UIParent {
public:
    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    // Child 0 the gold item, child 1 the prop item; in each, child 0 the image, child 1 the label.
    engine::Handle<engine::GameObject> m_Item_List_Obj;
    engine::Handle<engine::GameObject> m_Chest_Obj_1;
    engine::Handle<engine::GameObject> m_Chest_Obj_2;
    engine::Handle<engine::GameObject> m_Open_Btn_Obj;
    engine::Handle<engine::GameObject> m_Claim_Btn_Obj;
    // The light that bursts from the chest as it opens.
    engine::Handle<engine::GameObject> m_Burst_Obj;
    // The open pictures of the level chest (0) and the star chest (1).
    std::vector<std::shared_ptr<const engine::Sprite>> m_Open_Sprites;
    int type = 0;
    std::vector<int> m_Prop_List;
    int goldNum = 0;
    int propID = 0;
    int propNum = 0;

    static void Reflect(engine::Fields<UI_OpenChest>& f);
    const char* TypeName() const override { return "UI_OpenChest"; }

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override;
    void Init(int type);
    void OnInit_PropList();
    void OnClick_Open_Btn();
    void OnClick_Claim_Btn();

protected:
    void Awake() override;

private:
    engine::GameObject* Chest() const;
    engine::Task IShowPrizes();

    // The closed pictures as laid out, put back for the next opening.
    std::vector<std::shared_ptr<const engine::Sprite>> closedSprites_;
    unsigned revealTask_ = 0;
};
