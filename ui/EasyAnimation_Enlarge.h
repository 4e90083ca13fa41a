#pragma once

#include "ui/EasyAnimationTemplateMethod.h"

namespace EasyAnimation {

// Grows the object from nothing to the scale it had when first enabled.
class EasyAnimation_Enlarge : public EasyAnimationTemplateMethod {
public:
    static void Reflect(engine::Fields<EasyAnimation_Enlarge>& f) {
        f.Inherit<EasyAnimationTemplateMethod>();
    }

protected:
    void Easy_Animation_Awake() override;
    bool PrimitiveOperation_UpDate(float time) override;
    void PrimitiveOperation_Start() override;
    void Rese() override;

private:
    engine::Vec3 rectSize{1, 1, 1};
};

} // namespace EasyAnimation
