#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

// One row of the leaderboard: avatar, rank, name and, where the row has one, score.
class UI_Rank_Item : public engine::Component {
public:
    engine::Handle<engine::Image> m_Hand_Img;
    engine::Handle<engine::Text> m_Ranking_Text;
    engine::Handle<engine::Text> m_Name_Text;
    engine::Handle<engine::Text> m_Score_Text;

    static void Reflect(engine::Fields<UI_Rank_Item>& f) {
        f.Add("m_Hand_Img", &UI_Rank_Item::m_Hand_Img)
            .Add("m_Ranking_Text", &UI_Rank_Item::m_Ranking_Text)
            .Add("m_Name_Text", &UI_Rank_Item::m_Name_Text)
            .Add("m_Score_Text", &UI_Rank_Item::m_Score_Text);
    }
    const char* TypeName() const override { return "UI_Rank_Item"; }

    // Type 0 a rival with a random avatar and name, type 1 the player's row as laid out.
    void Init(int id, int rank, int score, int type);
};
