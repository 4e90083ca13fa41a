/*
 * Ties the C++ types of the screen framework to the names scene files use for them. A single
 * function first gives the enums their value names, then enters component classes in the registry
 * under strings. It keeps nothing itself: the results live in the engine's tables, so it has to
 * run before a scene that uses these names is loaded.
 */
#include "ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/AddItem_Anim.h"
#include "ui/AddItem_Anim_2.h"
#include "ui/AddStar_Anim.h"
#include "ui/AddStar_Anim_2.h"
#include "ui/Burst_Anim.h"
#include "ui/DragGuide_Anim.h"
#include "ui/EasyAnimation_Enlarge.h"
#include "ui/EasyAnimation_Fade.h"
#include "ui/EasyAnimation_Move.h"
#include "ui/EasyAnimation_Rotate.h"
#include "ui/ObjPool.h"
#include "ui/Scale_Anim.h"
#include "ui/ScrollPageTool.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/UI_TextAnim.h"

using engine::ComponentRegistry;
using engine::Enums;

void RegisterUiComponents() {
    // The strings carry no numbers, so position alone links a name to its value: "Bounce" is
    // eighth and stands for 7. A motion added to AnimationType needs its name at the same place
    // here.
    Enums::Register<AnimationType>({"None", "MoveLeftIn", "MoveRightIn", "MoveTopIn", "MoveBottomIn",
                                    "ZoomIn", "ZoomOut", "Bounce", "RotateZ", "Forward", "Alpha", "Gravity",
                                    "RotateY", "MoveX", "RotatePPZ", "Bubble", "RotateIn"});
    Enums::Register<EasyAnimation::EaseActionMethod>(
        {"Linear",     "Spring",    "InQuad",     "OutQuad",     "InOutQuad",   "InCubic",   "OutCubic",
         "InOutCubic", "InQuart",   "OutQuart",   "InOutQuart",  "InQuint",     "OutQuint",  "InOutQuint",
         "InSine",     "OutSine",   "InOutSine",  "InExpo",      "OutExpo",     "InOutExpo", "InCirc",
         "OutCirc",    "InOutCirc", "InBounce",   "OutBounce",   "InOutBounce", "InBack",    "OutBack",
         "InOutBack",  "InElastic", "OutElastic", "InOutElastic"});
    // Kept apart from AnimationType although the names recur: MoveLeftIn is 0 here but 1 there.
    Enums::Register<EasyAnimation::Animation_MoveType>(
        {"MoveLeftIn", "MoveRightIn", "MoveTopIn", "MoveBottomIn"});

    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<UIAnimation>("UIAnimation");
    // The string leaves out the namespace. The shared base has no entry; its fields, such as
    // easetype, reach scenes through each subclass's Inherit call.
    ComponentRegistry::Register<EasyAnimation::EasyAnimation_Enlarge>("EasyAnimation_Enlarge");
    ComponentRegistry::Register<EasyAnimation::EasyAnimation_Move>("EasyAnimation_Move");
    ComponentRegistry::Register<EasyAnimation::EasyAnimation_Rotate>("EasyAnimation_Rotate");
    ComponentRegistry::Register<EasyAnimation::EasyAnimation_Fade>("EasyAnimation_Fade");
    ComponentRegistry::Register<AddItem_Anim>("AddItem_Anim");
    ComponentRegistry::Register<AddItem_Anim_2>("AddItem_Anim_2");
    ComponentRegistry::Register<AddStar_Anim>("AddStar_Anim");
    ComponentRegistry::Register<AddStar_Anim_2>("AddStar_Anim_2");
    ComponentRegistry::Register<Scale_Anim>("Scale_Anim");
    ComponentRegistry::Register<Burst_Anim>("Burst_Anim");
    ComponentRegistry::Register<DragGuide_Anim>("DragGuide_Anim");
    // UI_TextAnim declares no Reflect list; its start and end numbers come through Init.
    ComponentRegistry::Register<UI_TextAnim>("UI_TextAnim");
    ComponentRegistry::Register<ScrollPageTool>("ScrollPageTool");
    ComponentRegistry::Register<ObjPool>("ObjPool");
}
