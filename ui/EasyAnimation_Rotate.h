#pragma once

#include "ui/EasyAnimationTemplateMethod.h"

namespace EasyAnimation {

// Turns the object by incrementRotate (Euler degrees) from the rotation it had when first
// enabled.
class EasyAnimation_Rotate : public EasyAnimationTemplateMethod {
public:
    engine::Vec3 incrementRotate{};

    static void Reflect(engine::Fields<EasyAnimation_Rotate>& f) {
        f.Inherit<EasyAnimationTemplateMethod>().Add("incrementRotate",
                                                     &EasyAnimation_Rotate::incrementRotate);
    }

protected:
    void Easy_Animation_Awake() override;
    bool PrimitiveOperation_UpDate(float time) override;
    void PrimitiveOperation_Start() override;
    void Rese() override;

private:
    engine::Vec3 lastRotation{};
};

} // namespace EasyAnimation
