/*
 * Moves a hand picture to the pointer on each update and swaps its sprite as the button goes down
 * or up; Init, which also runs on enable, sets the starting look.
 */
#include "screens/UI_Hand.h"

#include "engine/input/Input.h"
#include "engine/widgets/Image.h"

void UI_Hand::Init() {
    if (!m_Hand_Obj) return;
    m_Hand_Obj->SetActive(isOpenHand);
    ShowSprite(0);
}

void UI_Hand::Update() {
    if (!isOpenHand || !m_Hand_Obj) return;
    // The hand is drawn over every panel, including panels added to the canvas after it.
    engine::GameObject* self = gameObject();
    if (engine::GameObject* canvas = self->parent();
        canvas && self->GetSiblingIndex() + 1 != static_cast<int>(canvas->children().size()))
        self->SetAsLastSibling();
    engine::Vec2 p = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton()) p.y -= kPressedDrop;
    m_Hand_Obj->SetPosition({p.x, p.y, m_Hand_Obj->position().z});
    // A press and release within one frame end on sprite 0, because the release is tested last.
    if (engine::Input::GetMouseButtonDown()) ShowSprite(1);
    if (engine::Input::GetMouseButtonUp()) ShowSprite(0);
}

void UI_Hand::ShowSprite(std::size_t index) {
    engine::GameObject* picture = m_Hand_Obj ? m_Hand_Obj->GetChild(0) : nullptr;
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    // A sprite list that is too short keeps the current picture.
    if (!image || index >= m_Hand_Sprites.size()) return;
    image->SetSprite(m_Hand_Sprites[index]);
}
