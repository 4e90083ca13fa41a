/*
 * Slides the object along a straight path that is worked out once, on the first pass, and then
 * reused.
 */
#include "ui/EasyAnimation_Move.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace EasyAnimation {

bool EasyAnimation_Move::PrimitiveOperation_UpDate(float time) {
    // nowPos stays at the path's start, so positions do not build up from frame to frame, and a
    // curve that overshoots carries the object past its rest place.
    gameObject()->SetLocalPosition(nowPos + vector_To * ead.getProgress(time));
    return true;
}

void EasyAnimation_Move::PrimitiveOperation_Start() {
    ead = EaseAinmationDrive(1, 0, 1, easetype);
    if (!hasPath_) ComputePath();
}

void EasyAnimation_Move::Rese() {
    gameObject()->SetLocalPosition(initPostion);
}

// Later changes to moveType or the rect size do not alter the path.
void EasyAnimation_Move::ComputePath() {
    // From the rest pose, so a run begun in the very frame the panel first shows still ends
    // where the window belongs.
    hasPath_ = true;
    engine::Vec2 size{};
    // Without a RectTransform the size stays zero and the slide covers no distance.
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) size = rt->size();
    float x = initPostion.x, y = initPostion.y;
    switch (moveType) {
    // With a rest x of 100 and a width of 300, the slide starts at -200 and travels 300 back to
    // 100.
    case Animation_MoveType::MoveLeftIn:
        nowPos = {x - size.x, y, 0};
        vector_To = {size.x, 0, 0};
        break;
    case Animation_MoveType::MoveRightIn:
        nowPos = {x + size.x, y, 0};
        vector_To = {-size.x, 0, 0};
        break;
    case Animation_MoveType::MoveTopIn:
        nowPos = {x, y + size.y, 0};
        vector_To = {0, -size.y, 0};
        break;
    case Animation_MoveType::MoveBottomIn:
        nowPos = {x, y - size.y, 0};
        vector_To = {0, size.y, 0};
        break;
    }
}

} // namespace EasyAnimation
