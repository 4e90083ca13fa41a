/*
 * Opens and closes the shop panel, waking its gold entries before each opening and publishing the
 * panel through the static instance pointer while it lives.
 */
#include "screens/UI_Shop.h"

#include "screens/UI_Shop_Item_3.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

void UI_Shop::Reflect(engine::Fields<UI_Shop>& f) {
    f.Inherit<UIParent>()
        .Add("m_Panel_Obj", &UI_Shop::m_Panel_Obj)
        .Add("m_UI_Obj", &UI_Shop::m_UI_Obj)
        .Add("m_Close_Btn_Obj", &UI_Shop::m_Close_Btn_Obj);
}

UI_Shop::~UI_Shop() {
    // Clears the pointer only if it still names this panel, so destroying an older copy does not
    // unregister a newer one.
    if (instance == this) instance = nullptr;
}

void UI_Shop::Awake() {
    instance = this;
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
}

void UI_Shop::OpenPanel() {
    // The true argument is there to reach inactive entries too; once active, an entry's OnEnable
    // runs Init, which may switch it off again.
    for (UI_Shop_Item_3* entry : gameObject()->GetComponentsInChildren<UI_Shop_Item_3>(true))
        entry->gameObject()->SetActive(true);
    UIParent::OpenPanel();
}

void UI_Shop::OnClick_Close_Btn() {
    UIManager::CloseUI(gameObject(), false);
}
