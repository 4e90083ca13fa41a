/*
 * Registers component classes under text names: the engine's own come first, then the ui, play and
 * screens groups, then the classes listed here one by one.
 */
#include "core/GameComponents.h"

#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "core/Qel_GameSound.h"
#include "core/TextNode.h"
#include "core/TextNode_2.h"
#include "core/UI_Config.h"
#include "engine/scene/ComponentRegistry.h"
#include "play/PlayComponents.h"
#include "screens/LoadText_Anim.h"
#include "screens/ScreensComponents.h"
#include "screens/UI_Hand.h"
#include "ui/UiComponents.h"

void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    RegisterUiComponents();
    RegisterPlayComponents();
    RegisterScreensComponents();
    // The string is the name the class is known by in content, so it can stay the same when the
    // class is renamed. A new component outside the three groups above needs its own line here.
    engine::ComponentRegistry::Register<UI_Config>("UI_Config");
    engine::ComponentRegistry::Register<TextNode>("TextNode");
    engine::ComponentRegistry::Register<TextNode_2>("TextNode_2");
    engine::ComponentRegistry::Register<Qel_GameSound>("Qel_GameSound");
    engine::ComponentRegistry::Register<GameAdvert>("GameAdvert");
    engine::ComponentRegistry::Register<StatisticData>("StatisticData");
    engine::ComponentRegistry::Register<LoadText_Anim>("LoadText_Anim");
    engine::ComponentRegistry::Register<UI_Hand>("UI_Hand");
}
