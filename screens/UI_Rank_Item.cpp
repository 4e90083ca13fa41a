/*
 * Fills one leaderboard row, inventing an avatar and name for rivals.
 */
#include "screens/UI_Rank_Item.h"

#include "core/UI_Config.h"
#include "engine/time/Random.h"

#include <string>

void UI_Rank_Item::Init(int /*id*/, int rank, int score, int type) {
    UI_Config* config = UI_Config::Instance();
    // Other types keep the picture and name they have; rank and score are written either way.
    if (type == 0 && config) {
        if (m_Hand_Img && !config->handConfig.hands.empty())
            m_Hand_Img->SetSprite(
                UI_Config::LoadSprite(engine::Random::Pick(config->handConfig.hands).sprite));
        // Picking needs at least one entry, so an empty list leaves the old name.
        if (m_Name_Text && !config->nameConfig.names.empty())
            m_Name_Text->SetText(engine::Random::Pick(config->nameConfig.names).name);
    }
    if (m_Ranking_Text) m_Ranking_Text->SetText("#" + std::to_string(rank));
    if (m_Score_Text) m_Score_Text->SetText(std::to_string(score));
}
