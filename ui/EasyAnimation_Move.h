#pragma once

#include "ui/EasyAnimationTemplateMethod.h"

namespace EasyAnimation {

// The side an EasyAnimation_Move slides in from.
enum class Animation_MoveType { MoveLeftIn, MoveRightIn, MoveTopIn, MoveBottomIn };

// Slides the object in from one rect width or height beside its rest position.
class EasyAnimation_Move : public EasyAnimationTemplateMethod {
public:
    Animation_MoveType moveType = Animation_MoveType::MoveBottomIn;

    static void Reflect(engine::Fields<EasyAnimation_Move>& f) {
        f.Inherit<EasyAnimationTemplateMethod>().Add("moveType", &EasyAnimation_Move::moveType);
    }

protected:
    bool PrimitiveOperation_UpDate(float time) override;
    void PrimitiveOperation_Start() override;
    void Rese() override;

private:
    void ComputePath();

    engine::Vec3 vector_To{};
    engine::Vec3 nowPos{};
    bool hasPath_ = false;
};

} // namespace EasyAnimation
