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
    engine::Vec2 p = engine::Input::mousePosition();
    m_Hand_Obj->SetPosition({p.x, p.y, m_Hand_Obj->position().z});
    if (engine::Input::GetMouseButtonDown()) ShowSprite(1);
    if (engine::Input::GetMouseButtonUp()) ShowSprite(0);
}

void UI_Hand::ShowSprite(std::size_t index) {
    engine::GameObject* picture = m_Hand_Obj ? m_Hand_Obj->GetChild(0) : nullptr;
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    if (!image || index >= m_Hand_Sprites.size()) return;
    image->SetSprite(m_Hand_Sprites[index]);
}
