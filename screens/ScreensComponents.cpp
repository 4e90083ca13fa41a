/*
 * Registers the component types of the screens, and one enum, with the engine under text names, so
 * that data holding only a name can lead to a type. It keeps no state and is one straight run of
 * calls. The list mixes the UI_ types with the three store components. StoreSeller has no entry
 * because it is an abstract interface: ShopPurchases looks for it by type, on whichever components
 * implement it.
 */
#include "screens/ScreensComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/ShopPurchases.h"
#include "screens/StoreConfirmPage.h"
#include "screens/StorePriceLabel.h"
#include "screens/UI_AddPower.h"
#include "screens/UI_BuyProp.h"
#include "screens/UI_Fail.h"
#include "screens/UI_Loading.h"
#include "screens/UI_Main.h"
#include "screens/UI_Main_LevelItem.h"
#include "screens/UI_Main_NoADsBtn.h"
#include "screens/UI_NoADs.h"
#include "screens/UI_NoviceGuide.h"
#include "screens/UI_OpenChest.h"
#include "screens/UI_Pause.h"
#include "screens/UI_Prompt.h"
#include "screens/UI_Rank.h"
#include "screens/UI_Rank_Item.h"
#include "screens/UI_Relive.h"
#include "screens/UI_Setting.h"
#include "screens/UI_Shop.h"
#include "screens/UI_Shop_Item_1.h"
#include "screens/UI_Shop_Item_2.h"
#include "screens/UI_Shop_Item_3.h"
#include "screens/UI_Top.h"
#include "screens/UI_Win.h"
#include "screens/UI_Win_AddStarAnim.h"

void RegisterScreensComponents() {
    // Each string repeats its class name, and ShopPurchases, StoreConfirmPage, StorePriceLabel and
    // UI_AddPower return the same string from TypeName(). A rename has to change both, along with
    // any scene or template file that uses the name.
    engine::ComponentRegistry::Register<UI_Main>("UI_Main");
    engine::ComponentRegistry::Register<UI_Main_LevelItem>("UI_Main_LevelItem");
    engine::ComponentRegistry::Register<UI_Top>("UI_Top");
    engine::ComponentRegistry::Register<UI_Setting>("UI_Setting");
    engine::ComponentRegistry::Register<UI_Loading>("UI_Loading");
    engine::ComponentRegistry::Register<UI_Prompt>("UI_Prompt");
    engine::ComponentRegistry::Register<UI_OpenChest>("UI_OpenChest");
    // C++ keeps no enumerator names at run time, so they are given by hand in the order of the
    // values: FreeDraw_Btn is 0 and Buy_Btn is 1. Reordering ShopBtnType means reordering this
    // list.
    engine::Enums::Register<ShopBtnType>({"FreeDraw_Btn", "Buy_Btn"});
    engine::ComponentRegistry::Register<UI_Shop>("UI_Shop");
    engine::ComponentRegistry::Register<UI_Shop_Item_1>("UI_Shop_Item_1");
    engine::ComponentRegistry::Register<UI_Shop_Item_2>("UI_Shop_Item_2");
    engine::ComponentRegistry::Register<UI_Shop_Item_3>("UI_Shop_Item_3");
    engine::ComponentRegistry::Register<UI_NoADs>("UI_NoADs");
    engine::ComponentRegistry::Register<UI_Main_NoADsBtn>("UI_Main_NoADsBtn");
    engine::ComponentRegistry::Register<ShopPurchases>("ShopPurchases");
    engine::ComponentRegistry::Register<StoreConfirmPage>("StoreConfirmPage");
    engine::ComponentRegistry::Register<StorePriceLabel>("StorePriceLabel");
    engine::ComponentRegistry::Register<UI_Rank>("UI_Rank");
    engine::ComponentRegistry::Register<UI_Rank_Item>("UI_Rank_Item");
    engine::ComponentRegistry::Register<UI_Win>("UI_Win");
    engine::ComponentRegistry::Register<UI_Win_AddStarAnim>("UI_Win_AddStarAnim");
    engine::ComponentRegistry::Register<UI_Relive>("UI_Relive");
    engine::ComponentRegistry::Register<UI_Fail>("UI_Fail");
    engine::ComponentRegistry::Register<UI_Pause>("UI_Pause");
    engine::ComponentRegistry::Register<UI_NoviceGuide>("UI_NoviceGuide");
    engine::ComponentRegistry::Register<UI_BuyProp>("UI_BuyProp");
    engine::ComponentRegistry::Register<UI_AddPower>("UI_AddPower");
}
