#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

// One entry of the home screen's level strip. Child 0 holds the level number's label; child 1
// stays hidden.
class UI_Main_LevelItem : public engine::Component {
public:
    int id = 0;

    static void Reflect(engine::Fields<UI_Main_LevelItem>& f) { f.Add("id", &UI_Main_LevelItem::id); }
    const char* TypeName() const override { return "UI_Main_LevelItem"; }

    // Entry `_id` shows level `_id` + `_curLevel` - 2, or hides when that is not a level.
    void Init(int _id, int _curLevel);
};
