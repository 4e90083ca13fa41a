/*
 * Makes the play field's enums and components known to the engine by name, in one call. Each
 * component is registered under a string equal to its class name.
 */
#include "play/PlayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "play/ColliderType.h"
#include "play/Cube_DieAnim.h"
#include "play/GameState.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Game_Magnet.h"
#include "play/Qel_Model.h"
#include "play/UI_Play_Find_Item.h"
#include "play/UI_Play_Find_Num.h"

void RegisterPlayComponents() {
    // Names stand in the order of the enum values, starting at 0, so Capsule, with value 2, comes
    // third. A new or moved enum value needs the same change here.
    engine::Enums::Register<ColliderType>({"Box", "Sphere", "Capsule", "Mesh"});
    engine::Enums::Register<GameState>({"Main", "Playing", "Pause", "Result"});
    engine::ComponentRegistry::Register<Qel_Game>("Qel_Game");
    engine::ComponentRegistry::Register<Qel_GameTra>("Qel_GameTra");
    engine::ComponentRegistry::Register<Qel_Game_Magnet>("Qel_Game_Magnet");
    engine::ComponentRegistry::Register<Qel_Model>("Qel_Model");
    engine::ComponentRegistry::Register<Cube_DieAnim>("Cube_DieAnim");
    engine::ComponentRegistry::Register<UI_Play_Find_Item>("UI_Play_Find_Item");
    engine::ComponentRegistry::Register<UI_Play_Find_Num>("UI_Play_Find_Num");
}
