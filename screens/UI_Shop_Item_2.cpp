/*
 * Fills a bundle entry with its contents, starts its store purchase and pays it out. Init redraws
 * the labels whenever the entry is enabled, and a click does no more than call the store. The
 * payout is left to the StoreSeller overrides: Grant credits the profile, while OnBought leads to
 * OnBuy_Success, which records the purchase and shows the awards. Labels, payout and awards read
 * the same reflected amounts, so they agree as long as those fields stay unchanged.
 */
#include "screens/UI_Shop_Item_2.h"

#include "analytics/StatisticData.h"
#include "core/UI_Config.h"
#include "engine/services/Store.h"
#include "profile/UserData.h"
#include "screens/OfferDisplay.h"
#include "ui/PanelTools.h"

namespace {

// Turns 2 into "x2"; an empty handle is skipped, so a layout may leave a label out.
void SetCount(const engine::Handle<engine::Text>& label, int amount) {
    if (label) label->SetText("x" + std::to_string(amount));
}

// Gives the place an award starts from; a missing label yields a default Vec3 instead of being
// dereferenced.
engine::Vec3 From(const engine::Handle<engine::Text>& label) {
    return label ? label->gameObject()->position() : engine::Vec3{};
}

} // namespace

void UI_Shop_Item_2::Reflect(engine::Fields<UI_Shop_Item_2>& f) {
    f.Add("goldNum", &UI_Shop_Item_2::goldNum)
        .Add("hintNum", &UI_Shop_Item_2::hintNum)
        .Add("magnetNum", &UI_Shop_Item_2::magnetNum)
        .Add("coolTimeNum", &UI_Shop_Item_2::coolTimeNum)
        .Add("addTimeNum", &UI_Shop_Item_2::addTimeNum)
        .Add("powerTime", &UI_Shop_Item_2::powerTime)
        .Add("m_GoldNum_Text", &UI_Shop_Item_2::m_GoldNum_Text)
        .Add("m_HintNum_Text", &UI_Shop_Item_2::m_HintNum_Text)
        .Add("m_MagnetNum_Text", &UI_Shop_Item_2::m_MagnetNum_Text)
        .Add("m_CoolTimeNum_Text", &UI_Shop_Item_2::m_CoolTimeNum_Text)
        .Add("m_AddTimeNum_Text", &UI_Shop_Item_2::m_AddTimeNum_Text)
        .Add("m_Power_Obj", &UI_Shop_Item_2::m_Power_Obj)
        .Add("m_PowerTime_Text", &UI_Shop_Item_2::m_PowerTime_Text)
        .Add("m_Buy_Btn_Obj", &UI_Shop_Item_2::m_Buy_Btn_Obj)
        .Add("productId", &UI_Shop_Item_2::productId);
}

void UI_Shop_Item_2::Awake() {
    PanelTools::Bind(m_Buy_Btn_Obj, [this] { OnClick_Buy_Btn(); });
}

void UI_Shop_Item_2::Init() {
    if (m_GoldNum_Text) m_GoldNum_Text->SetText(std::to_string(goldNum));
    SetCount(m_HintNum_Text, hintNum);
    SetCount(m_MagnetNum_Text, magnetNum);
    SetCount(m_CoolTimeNum_Text, coolTimeNum);
    SetCount(m_AddTimeNum_Text, addTimeNum);
    // With 0 or less the whole block is hidden and its text is left as it was, since nobody sees
    // it.
    PanelTools::SetShown(m_Power_Obj, powerTime > 0);
    if (powerTime > 0 && m_PowerTime_Text) m_PowerTime_Text->SetText(UI_Config::OnTimeText_3(powerTime));
}

// Credits nothing: the goods are added in Grant, so a purchase that is cancelled leaves the
// profile as it was.
void UI_Shop_Item_2::OnClick_Buy_Btn() {
    engine::Store::Purchase(productId);
}

// The id can be ignored because Sells accepts a single product for this entry. A part is credited
// only when positive, so setting a field to 0 takes that part out of the bundle.
void UI_Shop_Item_2::Grant(const std::string& /*id*/) {
    if (goldNum > 0) UserData::AddGold(goldNum);
    if (hintNum > 0) UserData::AddHintNum(hintNum);
    if (coolTimeNum > 0) UserData::AddCoolTimeNum(coolTimeNum);
    if (magnetNum > 0) UserData::AddMagnetNum(magnetNum);
    if (addTimeNum > 0) UserData::AddAddLevelTimeNum(addTimeNum);
    if (powerTime > 0) UserData::AddInfinitePower(static_cast<float>(powerTime));
}

void UI_Shop_Item_2::OnBuy_Success() {
    StatisticData::OnStatistic_BuySuccess();
    struct Content {
        int kind, amount;
        // Refers to the member handle instead of copying it; the members outlive this loop.
        const engine::Handle<engine::Text>& label;
    };
    // Kind 1 is absent from this list because unlimited energy starts from its own object, not
    // from a count label; it is handled after the loop.
    for (const Content& c :
         {Content{0, goldNum, m_GoldNum_Text}, Content{2, hintNum, m_HintNum_Text},
          Content{3, coolTimeNum, m_CoolTimeNum_Text}, Content{4, magnetNum, m_MagnetNum_Text},
          Content{5, addTimeNum, m_AddTimeNum_Text}})
        if (c.amount > 0) ShowGrantedAward(c.kind, From(c.label));
    if (powerTime > 0 && m_Power_Obj) ShowGrantedAward(1, m_Power_Obj->position());
}
