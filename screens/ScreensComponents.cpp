#include "screens/ScreensComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/UI_Main.h"

void RegisterScreensComponents() {
    engine::ComponentRegistry::Register<UI_Main>("UI_Main");
}
