/*
 * Plays a tween sequence on an icon and credits UserData before the first tween is built.
 * OnAnimInit stores its arguments first, because OnAddItem reads type and num at once and
 * OnObjDestroy reads action when the sequence completes. Fly is a second way in: it instantiates
 * the icon and then goes through the same OnAnimInit.
 */
#include "ui/AddItem_Anim.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenManager.h"
#include "profile/UserData.h"

using engine::Ease;

void AddItem_Anim::OnAnimInit(engine::Vec3 startPos, engine::Vec3 endPos, engine::GameObject* parentTra,
                              int _type, int _num, std::function<void()> _action) {
    type = _type;
    num = _num;
    action = std::move(_action);
    engine::GameObject* go = gameObject();
    go->SetParent(parentTra, false);
    // Each axis is drawn separately: with startOffset 200, a startPos.x of 100 puts the icon
    // between -100 and 300.
    float dx = engine::Random::Range(-startOffset, startOffset);
    float dy = engine::Random::Range(-startOffset, startOffset);
    go->SetPosition({startPos.x + dx, startPos.y + dy, startPos.z});
    go->SetLocalScale({0, 0, 0});
    OnAddItem();

    auto& tweens = engine::TweenManager::Current();
    engine::Handle<AddItem_Anim> self = this;
    // With the default times the hop ends at 0.2 s, the pause at 0.4 s and the flight at 0.9 s.
    // Insert at 0 makes the icon grow during the hop instead of after the flight.
    tweens.CreateSequence()
        .Append(tweens.Move(go, offset, time_Create).SetRelative().SetEase(Ease::InOutQuad))
        .AppendInterval(time_StayInterval)
        .Append(tweens.Move(go, endPos, time_Move).SetEase(Ease::InOutQuad))
        .Insert(0, tweens.Scale(go, engine::Vec3{1, 1, 1}, time_Scale).SetEase(Ease::InQuad))
        .OnComplete([self] {
            if (self) self->OnObjDestroy();
        });
}

void AddItem_Anim::OnAddItem() {
    switch (type) {
    case 0:
        UserData::AddGold(num);
        break;
    case 1:
        UserData::AddPower(num);
        break;
    case 2:
        UserData::SetModel(num, 1);
        break;
    case 3:
        UserData::AddHintNum(num);
        break;
    case 4:
        UserData::AddCoolTimeNum(num);
        break;
    case 5:
        UserData::AddMagnetNum(num);
        break;
    case 6:
        UserData::AddAddLevelTimeNum(num);
        break;
    default:
        break;
    }
}

void AddItem_Anim::OnObjDestroy() {
    engine::Destroy(gameObject());
    if (action) action();
}

void AddItem_Anim::Fly(const std::shared_ptr<const engine::Template>& icon, engine::Vec3 from,
                       engine::Vec3 to, engine::GameObject* parent, std::function<void()> action) {
    engine::GameObject* flier = engine::Instantiate(icon, parent);
    if (!flier) return;
    // An instance without the component is destroyed, so no idle icon stays under parent.
    if (auto* anim = flier->GetComponent<AddItem_Anim>())
        anim->OnAnimInit(from, to, parent, -1, 0, std::move(action));
    else
        engine::Destroy(flier);
}
