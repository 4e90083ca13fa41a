#pragma once

#include "engine/scene/Component.h"

// A shop entry without behaviour: what it shows is all in the layout.
class UI_Shop_Item_1 : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Shop_Item_1"; }
};
