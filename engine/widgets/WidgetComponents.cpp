/*
 * Fills the component registry and the enum name tables, so that widgets and their enum fields can
 * be looked up by name. ValueBar gets no entry of its own because it is abstract; only its
 * Direction enum is listed, for the bars that derive from it.
 */
#include "engine/widgets/WidgetComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/ValueBar.h"

namespace engine {

void RegisterWidgetComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    // The same string that Slider's TypeName() returns; the two have to stay equal.
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Scrollbar>("Scrollbar");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup");
    // No values are passed, only names, so each list has to follow the order in which its
    // enumerators are declared.
    Enums::Register<Image::Type>({"Simple", "Filled"});
    Enums::Register<Image::FillMethod>({"Horizontal", "Vertical", "Radial360"});
    Enums::Register<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    Enums::Register<LayoutGroup::Axis>({"Horizontal", "Vertical"});
    Enums::Register<ValueBar::Direction>({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
}

} // namespace engine
