#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Text.h"

#include <vector>

class UI_Play_Find_Item;
namespace engine {
class MeshRenderer;
}

// The count badge of one goal box: how many of its kind are still wanted, on the screen over the
// box's tray wherever the box stands, slides or grows. The trays are 3D, so the figure is a
// canvas label that follows their projection every frame.
class UI_Play_Find_Num : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Badge_Obj;
    engine::Handle<engine::Text> m_Num_Text;
    int index = 0;

    static void Reflect(engine::Fields<UI_Play_Find_Num>& f) {
        f.Add("m_Badge_Obj", &UI_Play_Find_Num::m_Badge_Obj)
            .Add("m_Num_Text", &UI_Play_Find_Num::m_Num_Text)
            .Add("index", &UI_Play_Find_Num::index);
    }
    const char* TypeName() const override { return "UI_Play_Find_Num"; }

    // The figure shown, or -1 while the badge is hidden.
    int shownNum() const { return shownNum_; }

protected:
    void Update() override { OnUpdate_Num(); }

private:
    void OnUpdate_Num();
    // The goal box this badge counts for, while it shows a kind still wanted.
    const UI_Play_Find_Item* CountedItem() const;
    void SetNum(int num);

    int shownNum_ = -1;
    std::vector<engine::MeshRenderer*> parts_; // kept between frames: the badge follows its tray
};
