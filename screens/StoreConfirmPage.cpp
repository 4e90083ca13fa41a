/*
 * Shows a confirmation page while the store has a pending purchase and passes the player's choice
 * back. Update compares the page with Store::Pending() and acts only on a difference. The buttons
 * just call Store::Answer; the page hides once a later Update finds nothing pending.
 */
#include "screens/StoreConfirmPage.h"

#include "core/UI_Config.h"
#include "engine/services/Store.h"
#include "ui/PanelTools.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void StoreConfirmPage::Reflect(engine::Fields<StoreConfirmPage>& f) {
    f.Add("m_Page_Obj", &StoreConfirmPage::m_Page_Obj)
        .Add("m_Info_Text", &StoreConfirmPage::m_Info_Text)
        .Add("m_Buy_Btn_Obj", &StoreConfirmPage::m_Buy_Btn_Obj)
        .Add("m_Cancel_Btn_Obj", &StoreConfirmPage::m_Cancel_Btn_Obj);
}

std::string StoreConfirmPage::ConfirmText(const std::string& title, const std::string& price) {
    std::string text = UI_Config::GetTxt("txt_store_confirm");
    ReplaceAll(text, "{0}", UI_Config::GetTxt(title));
    ReplaceAll(text, "{1}", price);
    return text;
}

void StoreConfirmPage::Awake() {
    PanelTools::Bind(m_Buy_Btn_Obj, [] { engine::Store::Answer(engine::PurchaseResult::Completed); });
    PanelTools::Bind(m_Cancel_Btn_Obj, [] { engine::Store::Answer(engine::PurchaseResult::Cancelled); });
}

void StoreConfirmPage::Update() {
    const engine::StoreProduct* pending = engine::Store::Pending();
    // Equal values mean the page already matches the store, so the text and the sibling order are
    // set only when the page appears.
    if (!m_Page_Obj || m_Page_Obj->activeSelf() == (pending != nullptr)) return;
    PanelTools::SetShown(m_Page_Obj, pending != nullptr);
    if (!pending) return;
    if (m_Info_Text) m_Info_Text->SetText(ConfirmText(pending->title, pending->price));
    // Above whatever panel asked for it.
    gameObject()->SetAsLastSibling();
}
