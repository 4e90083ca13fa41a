#pragma once

#include "engine/scene/Component.h"

// Like TextNode, for labels outside the root's tree: it fills its label each time it is shown,
// so a panel opened later shows the current language.
class TextNode_2 : public engine::Component {
public:
    const char* TypeName() const override { return "TextNode_2"; }

protected:
    void OnEnable() override;
};
