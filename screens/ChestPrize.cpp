/*
 * Rolls the contents of a chest and, as a separate step, credits a prop. PropKinds lists the
 * candidates for a level, Draw picks from them and hands the result back through references, and
 * AddProp changes the profile. Draw itself credits nothing, so its caller must keep the numbers
 * until it grants them.
 */
#include "screens/ChestPrize.h"

#include "core/StaticData.h"
#include "engine/time/Random.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"

#include <string>

namespace {

constexpr int kGoldItem = 0;
constexpr int kPropItem = 1;
constexpr int kItemPicture = 0;
constexpr int kItemLabel = 1;

void ShowAmount(engine::GameObject* item, int amount) {
    engine::GameObject* label = item ? item->GetChild(kItemLabel) : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->SetText("+" + std::to_string(amount));
}

} // namespace

std::vector<int> ChestPrize::PropKinds(int level) {
    std::vector<int> kinds;
    // These numbers must match the cases in AddProp and the positions in m_Prop_Sprites.
    if (level >= StaticData::unlockLevel_Hint) kinds.push_back(2);
    if (level >= StaticData::unlockLevel_Magnet) kinds.push_back(4);
    if (level >= StaticData::unlockLevel_AddLevelTime) kinds.push_back(5);
    return kinds;
}

// With empty `props`, propID and propNum keep the caller's old values, so set them beforehand;
// goldNum is written on each call. A null `list` skips the display but not the draw.
void ChestPrize::Draw(const std::vector<int>& props, engine::GameObject* list, int& goldNum, int& propID,
                      int& propNum) {
    engine::GameObject* propItem = list ? list->GetChild(kPropItem) : nullptr;
    if (propItem) propItem->SetActive(!props.empty());
    if (!props.empty()) {
        propID = engine::Random::Pick(props);
        propNum = engine::Random::Range(StaticData::openChest_MinPropNum, StaticData::openChest_MaxPropNum);
        engine::GameObject* picture = propItem ? propItem->GetChild(kItemPicture) : nullptr;
        auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
        Qel_Game* game = Qel_Game::instance;
        // A kind beyond the sprite list keeps the old picture: with five sprites, kind 5 has none.
        if (image && game && propID < static_cast<int>(game->m_Prop_Sprites.size()))
            image->SetSprite(game->m_Prop_Sprites[static_cast<std::size_t>(propID)]);
        ShowAmount(propItem, propNum);
    }
    goldNum = engine::Random::Range(StaticData::openChest_MinGoldNum, StaticData::openChest_MaxGoldNum);
    ShowAmount(list ? list->GetChild(kGoldItem) : nullptr, goldNum);
}

// Kinds outside 2 to 5 are ignored.
void ChestPrize::AddProp(int kind, int amount) {
    switch (kind) {
    case 2:
        UserData::AddHintNum(amount);
        break;
    case 3:
        UserData::AddCoolTimeNum(amount);
        break;
    case 4:
        UserData::AddMagnetNum(amount);
        break;
    case 5:
        UserData::AddAddLevelTimeNum(amount);
        break;
    default:
        break;
    }
}
