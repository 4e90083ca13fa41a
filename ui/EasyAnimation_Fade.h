#pragma once

#include "engine/scene/Object.h"
#include "ui/EasyAnimationTemplateMethod.h"

namespace engine {
class Image;
}

namespace EasyAnimation {

// Fades the object's picture from startAlpha to endAlpha. Without a picture a run ends at once.
class EasyAnimation_Fade : public EasyAnimationTemplateMethod {
public:
    float startAlpha = 0;
    float endAlpha = 0;

    static void Reflect(engine::Fields<EasyAnimation_Fade>& f) {
        f.Inherit<EasyAnimationTemplateMethod>()
            .Add("startAlpha", &EasyAnimation_Fade::startAlpha)
            .Add("endAlpha", &EasyAnimation_Fade::endAlpha);
    }

protected:
    void Easy_Animation_Awake() override;
    bool PrimitiveOperation_UpDate(float time) override;
    void PrimitiveOperation_Start() override;
    void Rese() override;

private:
    void SetAlpha(float a);

    engine::Handle<engine::Image> image;
    bool isImage = false;
};

} // namespace EasyAnimation
