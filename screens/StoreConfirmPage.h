#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Text.h"

#include <string>

// The store's confirmation page, "Buy … for … ?" with Buy and Cancel, shown above every panel
// while a purchase waits for the player's answer.
class StoreConfirmPage : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Page_Obj;
    engine::Handle<engine::Text> m_Info_Text;
    engine::Handle<engine::GameObject> m_Buy_Btn_Obj;
    engine::Handle<engine::GameObject> m_Cancel_Btn_Obj;

    static void Reflect(engine::Fields<StoreConfirmPage>& f);
    const char* TypeName() const override { return "StoreConfirmPage"; }

    // "txt_store_confirm" with {0} the product's name and {1} its price.
    static std::string ConfirmText(const std::string& title, const std::string& price);

protected:
    void Awake() override;
    void Update() override;
};
