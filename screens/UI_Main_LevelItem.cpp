/*
 * Fills one entry of a level strip from its position and the current level, hiding it when the
 * result is below 1.
 */
#include "screens/UI_Main_LevelItem.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Text.h"

#include <string>

void UI_Main_LevelItem::Init(int _id, int _curLevel) {
    id = _id;
    // At current level 5, entry 2 shows 5 and entry 1 shows 4; at level 1, entry 1 gives 0 and
    // hides.
    int n = id + _curLevel - 2;
    engine::GameObject* self = gameObject();
    engine::GameObject* number = self->GetChild(0);
    engine::GameObject* marker = self->GetChild(1);
    if (number) number->SetActive(false);
    if (marker) marker->SetActive(false);
    if (n <= 0) {
        self->SetActive(false);
        return;
    }
    if (!number) return;
    number->SetActive(true);
    if (auto* label = number->GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(n));
}
