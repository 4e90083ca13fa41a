#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

// The stars of a draw flying into the star-chest bar: the count rises with each arrival, and
// the bar empties and refills once for every chest segment the count enters.
class UI_Win_AddStarAnim : public engine::Component {
public:
    int AnimNum = 10; // arrivals that fill one segment; a segment's fill lasts AnimNum x 0.1 s
    engine::Handle<engine::Slider> m_StarChest_Slider;
    engine::Handle<engine::Text> m_StarChest_Progress_Text;
    int num = 0;
    int startStar = 0;
    int endStar = 0;
    int curStar = 0;
    int addStar = 0;
    engine::Vec3 starPos;
    engine::Vec3 endPos;

    static void Reflect(engine::Fields<UI_Win_AddStarAnim>& f) {
        f.Add("AnimNum", &UI_Win_AddStarAnim::AnimNum)
            .Add("m_StarChest_Slider", &UI_Win_AddStarAnim::m_StarChest_Slider)
            .Add("m_StarChest_Progress_Text", &UI_Win_AddStarAnim::m_StarChest_Progress_Text);
    }
    const char* TypeName() const override { return "UI_Win_AddStarAnim"; }

    void Init(int _startStar, int _endStar, engine::Vec3 _starPos);
    void OnShowAddStar();
    void OnShowSliderAnim();

    static constexpr float kStarInterval = 0.1f;

private:
    engine::Task IOnAddStar();
    // The step of one arrival towards the end of the segment; at least 1 so the count ends.
    int SegmentStep() const;
    void ShowLabel();
};
