#pragma once

#include "engine/scene/Component.h"

// Puts the language text named by its object's name into the label on the same object. The
// root refreshes every node under it whenever the language is set.
class TextNode : public engine::Component {
public:
    const char* TypeName() const override { return "TextNode"; }
    void UpdateText();
};
