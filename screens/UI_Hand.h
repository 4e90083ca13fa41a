#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace engine {
struct Sprite;
}

// A hand picture that follows the pointer and closes while it is pressed.
class UI_Hand : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Hand_Obj;                     // child 0 carries the picture
    std::vector<std::shared_ptr<const engine::Sprite>> m_Hand_Sprites; // 0 released, 1 pressed
    bool isOpenHand = true;
    // While pressed the fingertip rests this far below the finger, so the hand never hides what
    // the finger holds.
    static constexpr float kPressedDrop = 95;

    static void Reflect(engine::Fields<UI_Hand>& f) {
        f.Add("m_Hand_Obj", &UI_Hand::m_Hand_Obj)
            .Add("m_Hand_Sprites", &UI_Hand::m_Hand_Sprites)
            .Add("isOpenHand", &UI_Hand::isOpenHand);
    }
    const char* TypeName() const override { return "UI_Hand"; }

    void Init();

protected:
    void OnEnable() override { Init(); }
    void Update() override;

private:
    void ShowSprite(std::size_t index);
};
