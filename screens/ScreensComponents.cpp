#include "screens/ScreensComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/UI_Loading.h"
#include "screens/UI_Main.h"
#include "screens/UI_Main_LevelItem.h"
#include "screens/UI_OpenChest.h"
#include "screens/UI_Prompt.h"
#include "screens/UI_Setting.h"
#include "screens/UI_Top.h"

void RegisterScreensComponents() {
    engine::ComponentRegistry::Register<UI_Main>("UI_Main");
    engine::ComponentRegistry::Register<UI_Main_LevelItem>("UI_Main_LevelItem");
    engine::ComponentRegistry::Register<UI_Top>("UI_Top");
    engine::ComponentRegistry::Register<UI_Setting>("UI_Setting");
    engine::ComponentRegistry::Register<UI_Loading>("UI_Loading");
    engine::ComponentRegistry::Register<UI_Prompt>("UI_Prompt");
    engine::ComponentRegistry::Register<UI_OpenChest>("UI_OpenChest");
}
