#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Template;
} // namespace engine

// A reward icon that hops out of a scattered start, pauses and flies to its counter. The reward
// is granted when the flight starts, so it stands even if the flight is cut short.
class AddItem_Anim : public engine::Component {
public:
    engine::Vec3 offset{-50, -200, 0}; // the first hop, relative to the start
    float startOffset = 200;           // half-width of the start scatter on x and y
    float time_Create = 0.2f;
    float time_StayInterval = 0.2f;
    float time_Move = 0.5f;
    float time_Scale = 0.2f;
    std::function<void()> action;
    int type = -1; // what is granted (see OnAddItem); -1 grants nothing
    int num = 0;

    static void Reflect(engine::Fields<AddItem_Anim>& f) {
        f.Add("offset", &AddItem_Anim::offset)
            .Add("startOffset", &AddItem_Anim::startOffset)
            .Add("time_Create", &AddItem_Anim::time_Create)
            .Add("time_StayInterval", &AddItem_Anim::time_StayInterval)
            .Add("time_Move", &AddItem_Anim::time_Move)
            .Add("time_Scale", &AddItem_Anim::time_Scale);
    }

    // World positions; the icon is placed under `parentTra`.
    void OnAnimInit(engine::Vec3 startPos, engine::Vec3 endPos, engine::GameObject* parentTra, int _type,
                    int _num, std::function<void()> _action);
    // Grants `num`: 0 gold, 1 energy, 2 the model `num`, 3 hints, 4 clock freezes, 5 magnets,
    // 6 extra times; anything else nothing.
    void OnAddItem();
    // Removes the icon, then calls back.
    void OnObjDestroy();

    // Makes an icon from `icon` under `parent` and flies it from `from` to `to`, granting nothing,
    // then runs `action`. A template without a flier makes nothing and never calls back.
    static void Fly(const std::shared_ptr<const engine::Template>& icon, engine::Vec3 from, engine::Vec3 to,
                    engine::GameObject* parent, std::function<void()> action = nullptr);
};
