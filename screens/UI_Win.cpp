/*
 * Takes the player from a won level through the star draw to the star chest. Init works out where
 * the bar starts, a draw button adds any extra stars and starts a timed coroutine, and that
 * coroutine ends by closing the panel or showing the chest. Opening the chest fixes the prizes in
 * goldNum, propID and propNum, and claiming pays out those same fields, so the open press has to
 * come before the claim. Each way out passes through OnClose, which refreshes the main screen
 * first.
 */
#include "screens/UI_Win.h"

#include "ads/GameAdvert.h"
#include "core/StageCache.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/time/Random.h"
#include "engine/widgets/Image.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/ChestOpening.h"
#include "screens/ChestPrize.h"
#include "screens/UI_Main.h"
#include "screens/UI_Win_AddStarAnim.h"
#include "ui/AddStar_Anim_2.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

#include <string>

namespace {

constexpr float kCoverSeconds = 0.1f;
constexpr float kFlightsSettleSeconds = 0.5f;

} // namespace

void UI_Win::Reflect(engine::Fields<UI_Win>& f) {
    // Registers the parent's fields, then the layout's handles and the open-chest picture. The
    // numbers and the prop list are left out, since they are worked out anew while the panel runs.
    f.Inherit<UIParent>()
        .Add("m_StarChest_Obj", &UI_Win::m_StarChest_Obj)
        .Add("m_StarChest_Slider", &UI_Win::m_StarChest_Slider)
        .Add("m_StarChest_Progress_Text", &UI_Win::m_StarChest_Progress_Text)
        .Add("m_StarImg_Tra_1", &UI_Win::m_StarImg_Tra_1)
        .Add("m_StarNum_Text", &UI_Win::m_StarNum_Text)
        .Add("m_DrawStar_Btn_Obj", &UI_Win::m_DrawStar_Btn_Obj)
        .Add("m_DoubleStarItem_Obj", &UI_Win::m_DoubleStarItem_Obj)
        .Add("m_StarImg_Tra_2", &UI_Win::m_StarImg_Tra_2)
        .Add("m_DoubleStarNum_Text", &UI_Win::m_DoubleStarNum_Text)
        .Add("m_DoubleDrawStar_Btn_Obj", &UI_Win::m_DoubleDrawStar_Btn_Obj)
        .Add("m_DoubleVar_Text", &UI_Win::m_DoubleVar_Text)
        .Add("m_OpenChest_Obj", &UI_Win::m_OpenChest_Obj)
        .Add("m_OpenChest_Img_Obj", &UI_Win::m_OpenChest_Img_Obj)
        .Add("m_OpenChest_Burst_Obj", &UI_Win::m_OpenChest_Burst_Obj)
        .Add("m_OpenChest_Open_Sprite", &UI_Win::m_OpenChest_Open_Sprite)
        .Add("m_OpenChest_List_Obj", &UI_Win::m_OpenChest_List_Obj)
        .Add("m_OpenChest_Btn_Obj", &UI_Win::m_OpenChest_Btn_Obj)
        .Add("m_SkipChest_Btn_Obj", &UI_Win::m_SkipChest_Btn_Obj)
        .Add("m_ClaimChest_Btn_Obj", &UI_Win::m_ClaimChest_Btn_Obj)
        .Add("m_Panel_Obj", &UI_Win::m_Panel_Obj);
}

UI_Win::~UI_Win() {
    if (instance == this) instance = nullptr;
}

void UI_Win::Awake() {
    instance = this;
    PanelTools::Bind(m_DrawStar_Btn_Obj, [this] { OnClick_DrawStar_Btn(); });
    PanelTools::Bind(m_DoubleDrawStar_Btn_Obj, [this] { OnClick_DoubleDrawStar_Btn(); });
    PanelTools::Bind(m_OpenChest_Btn_Obj, [this] { OnClick_OpenChest_Btn(); });
    PanelTools::Bind(m_SkipChest_Btn_Obj, [this] { OnClick_SkipChest_Btn(); });
    PanelTools::Bind(m_ClaimChest_Btn_Obj, [this] { OnClick_CliamChest_Btn(); });
}

int UI_Win::LevelStars() const {
    UI_Config* config = UI_Config::Instance();
    // Without a config or a stage cache the level counts as zero stars, so startStar equals the
    // stored total and multiplying adds nothing.
    return config && config->stageCache ? config->stageCache->star : 0;
}

void UI_Win::OpenPanel() {
    // Feeds the interstitial counter before the panel is set up, so an ad may open together with
    // the panel.
    if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial(StaticData::AD_GameWinVar, "");
    Init();
    UIParent::OpenPanel();
}

void UI_Win::Init() {
    // Stars of an earlier opening still in the air would count on this one.
    AddStar_Anim_2::DestroyAll(gameObject());
    // The win stored the level's stars; the panel starts the bar where they were before it,
    // however often it opens.
    startStar = UserData::GetStar() - LevelStars();
    PanelTools::SetShown(m_Panel_Obj, false);
    OnShow_StarChest();
}

void UI_Win::OnShow_StarChest() {
    PanelTools::SetShown(m_StarChest_Obj, true);
    PanelTools::SetShown(m_OpenChest_Obj, false);
    PanelTools::SetShown(m_DrawStar_Btn_Obj, true);
    PanelTools::SetShown(m_DoubleDrawStar_Btn_Obj, true);

    propID = 0;
    int level = UserData::GetRecentLevel();
    // The kinds of prop depend on the recent level and may come out empty; the claim then pays
    // gold alone.
    m_Prop_List = ChestPrize::PropKinds(level);

    int stars = LevelStars();
    if (m_StarNum_Text) m_StarNum_Text->SetText(std::to_string(stars));
    const auto& vars = StaticData::play_StarDoubleVar;
    // The size is passed as the upper bound, so the index relies on Range leaving that bound out
    // and on the list having at least one entry.
    doubleVar = vars[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(vars.size())))];
    if (m_DoubleVar_Text) m_DoubleVar_Text->SetText("x" + std::to_string(doubleVar));
    if (m_DoubleStarNum_Text) m_DoubleStarNum_Text->SetText(std::to_string(stars * doubleVar));

    const int T = StaticData::starChestTarget;
    if (m_StarChest_Slider) {
        // The bar and the label start from startStar, not from the stored total, which already
        // holds this level's stars. With 80 stars before the win and a target of 100, the label
        // reads "80 / 100".
        m_StarChest_Slider->SetRange(0, static_cast<float>(T));
        m_StarChest_Slider->SetValue(static_cast<float>(startStar));
    }
    if (m_StarChest_Progress_Text)
        m_StarChest_Progress_Text->SetText(std::to_string(startStar) + " / " + std::to_string(T));
    PanelTools::SetShown(m_DoubleStarItem_Obj, level >= StaticData::starDoubleOpenLevel);
}

void UI_Win::OnClick_DrawStar_Btn() {
    OnDrawStar(1);
}

void UI_Win::OnClick_DoubleDrawStar_Btn() {
    if (!GameAdvert::instance) return;
    // The panel may be gone by the time the video pays out, so the callback holds a handle and
    // tests it instead of capturing this.
    engine::Handle<UI_Win> self = this;
    GameAdvert::instance->ShowRequestRewardBasedVideo("DoubleDrawStar", [self] {
        if (self) self->OnDoubleDrawStar();
    });
}

void UI_Win::OnDoubleDrawStar() {
    OnDrawStar(doubleVar);
}

void UI_Win::OnDrawStar(int var) {
    // The win has already stored the stars once, so only the extra share is added. For 5 stars, a
    // factor of 3 adds 10 and makes 15 in all, while the plain draw's factor of 1 adds 0. This
    // runs before the coroutine, which reads the new total as the end of the count.
    UserData::AddStar(LevelStars() * (var - 1));
    StartCoroutine(IOnDrawStar(var > 1));
}

engine::Task UI_Win::IOnDrawStar(bool doubled) {
    // The cover goes up before the first wait, so a second press cannot add the stars again.
    PanelTools::SetShown(m_Panel_Obj, true);
    co_await engine::WaitForSeconds{kCoverSeconds};
    const engine::Handle<engine::GameObject>& from = doubled ? m_StarImg_Tra_2 : m_StarImg_Tra_1;
    auto* anim = m_StarChest_Obj ? m_StarChest_Obj->GetComponent<UI_Win_AddStarAnim>() : nullptr;
    if (anim) anim->Init(startStar, UserData::GetStar(), from ? from->position() : engine::Vec3{});
    int segments = (UserData::GetStar() - startStar) / StaticData::starChestTarget;
    // With no animation component the per-star part of the wait is zero and just the settling time
    // remains.
    int perSegment = anim ? anim->AnimNum : 0;
    co_await engine::WaitForSeconds{kFlightsSettleSeconds + static_cast<float>(segments + 1) *
                                                                UI_Win_AddStarAnim::kStarInterval *
                                                                static_cast<float>(perSegment)};
    PanelTools::SetShown(m_Panel_Obj, false);
    // The whole stored total decides, not the gain of this draw, so stars kept from a skipped
    // chest count too.
    if (UserData::GetStar() < StaticData::starChestTarget)
        OnClose();
    else
        OnShow_OpenChest();
}

void UI_Win::OnShow_OpenChest() {
    // The closed picture is taken once, before ChestOpening has played on this image; taken later,
    // it could be the open one.
    if (!closedChestSprite_)
        if (auto* image = m_OpenChest_Img_Obj ? m_OpenChest_Img_Obj->GetComponent<engine::Image>() : nullptr)
            closedChestSprite_ = image->sprite();
    // A reveal still waiting from an earlier opening would hide the chest and show the prize list
    // in the middle of this one.
    if (revealTask_) StopCoroutine(revealTask_);
    revealTask_ = 0;
    ChestOpening::Reset(m_OpenChest_Img_Obj.Get(), closedChestSprite_, m_OpenChest_Burst_Obj.Get());
    PanelTools::SetShown(m_StarChest_Obj, false);
    PanelTools::SetShown(m_OpenChest_Obj, true);
    PanelTools::SetShown(m_OpenChest_Img_Obj, true);
    PanelTools::SetShown(m_OpenChest_Btn_Obj, true);
    PanelTools::SetShown(m_SkipChest_Btn_Obj, true);
    PanelTools::SetShown(m_OpenChest_List_Obj, false);
    PanelTools::SetShown(m_ClaimChest_Btn_Obj, false);
}

void UI_Win::OnClick_OpenChest_Btn() {
    // The prizes are drawn at the press; they show once the chest has opened.
    ChestPrize::Draw(m_Prop_List, m_OpenChest_List_Obj.Get(), goldNum, propID, propNum);
    // Both buttons go at once, so the prizes cannot be drawn twice or skipped after they are
    // fixed.
    PanelTools::SetShown(m_OpenChest_Btn_Obj, false);
    PanelTools::SetShown(m_SkipChest_Btn_Obj, false);
    ChestOpening::Play(m_OpenChest_Img_Obj.Get(), m_OpenChest_Open_Sprite, m_OpenChest_Burst_Obj.Get());
    if (revealTask_) StopCoroutine(revealTask_);
    revealTask_ = StartCoroutine(IShowChestPrizes());
}

engine::Task UI_Win::IShowChestPrizes() {
    // Real seconds: an ad opened with the panel stops the game clock, not the reveal.
    co_await engine::WaitForSecondsRealtime{ChestOpening::kSeconds};
    // Zero means no reveal is pending, so later calls do not try to stop a task that has finished.
    revealTask_ = 0;
    PanelTools::SetShown(m_OpenChest_Img_Obj, false);
    PanelTools::SetShown(m_OpenChest_List_Obj, true);
    PanelTools::SetShown(m_ClaimChest_Btn_Obj, true);
}

void UI_Win::OnClick_CliamChest_Btn() {
    if (!m_Prop_List.empty()) ChestPrize::AddProp(propID, propNum);
    UserData::AddGold(goldNum);
    // One chest costs one target, and the rest stays. With a target of 100, a total of 130 leaves
    // 30 towards the next chest.
    UserData::SetStar(UserData::GetStar() - StaticData::starChestTarget);
    OnClose();
}

// Nothing is paid and no stars are taken, so the chest is offered again after the next draw if the
// total still reaches the target.
void UI_Win::OnClick_SkipChest_Btn() {
    OnClose();
}

void UI_Win::OnClose() {
    if (UI_Main::instance) UI_Main::instance->Init();
    UIManager::CloseUI(gameObject(), false);
}
