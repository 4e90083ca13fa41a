/*
 * Each time the component is enabled, the object's name picks its label's text.
 */
#include "core/TextNode_2.h"

#include "core/UI_Config.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Text.h"

void TextNode_2::OnEnable() {
    if (auto* label = gameObject()->GetComponent<engine::Text>())
        label->SetText(UI_Config::GetLabelTxt(gameObject()->name()));
}
