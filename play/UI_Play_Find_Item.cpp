/*
 * Runs one goal box through its cycle: Init shows a kind and the number wanted, matching picks
 * raise the count, and the last of them ticks the box, slides it away and asks the game for
 * another kind. The box shares its slot in the game's boxIDList with Qel_Model, which searches
 * that list to find where a picked model flies; -1 marks a slot with no kind. The turnover is a
 * coroutine that pauses play during the slide, and it ends by calling Init again if a kind was
 * dealt.
 */
#include "play/UI_Play_Find_Item.h"

#include "core/Qel_GameSound.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/WaitForResume.h"
#include "screens/UI_Main.h"
#include "ui/AddStar_Anim_2.h"

#include <algorithm>

namespace {
constexpr engine::Vec3 kSlideAway{0, 0, 13};
constexpr float kTickSeconds = 0.5f;
constexpr float kSlideSeconds = 0.8f;
constexpr float kBackSeconds = 0.1f;

// A box still turning over after the level was lost must not bring play back.
void SetPlayState(GameState state) {
    Qel_Game* game = Qel_Game::instance;
    if (!game) return;
    if (state == GameState::Playing)
        game->OnGame_Continue();
    else if (game->gameState != GameState::Result)
        game->gameState = state;
}
} // namespace

// What slides is the grandparent of this object, so the two levels above it in the scene must stay
// as they are.
engine::GameObject* UI_Play_Find_Item::BoxBody() const {
    engine::GameObject* parent = gameObject()->parent();
    return parent ? parent->parent() : nullptr;
}

void UI_Play_Find_Item::Init(int _targetID, int _targetNum) {
    SetPlayState(GameState::Playing);
    targetID = _targetID;
    isFinish = false;
    if (m_Model_Img) {
        m_Model_Img->SetActive(true);
        const ModelData* data = UI_Config::GetModelData(targetID);
        if (auto* picture = m_Model_Img->GetComponent<engine::SpriteRenderer>())
            picture->SetSprite(data ? engine::Sprite::Load(data->sprite) : nullptr);
    }
    if (engine::GameObject* body = BoxBody()) body->SetLocalPosition(startPos);
    // Derived from startPos on each Init: a box starting at z 2 slides to z 15.
    endPos = startPos + kSlideAway;
    // The holder with this box's index still has the models of the previous kind, which go before
    // the new count starts.
    if (Qel_GameTra* tra = Qel_GameTra::instance;
        tra && index >= 0 && index < static_cast<int>(tra->m_BoxModel_Tra.size()))
        if (engine::GameObject* holder = tra->m_BoxModel_Tra[static_cast<size_t>(index)].Get())
            for (const auto& model : holder->children())
                engine::Destroy(model.get());
    curNum = 0;
    if (m_TickImg_Obj) m_TickImg_Obj->SetActive(false);
    targetNum = _targetNum;
}

void UI_Play_Find_Item::OnDestroyModel(int _id, engine::Vec3) {
    if (_id != targetID) return;
    ++curNum;
    if (curNum >= targetNum) {
        isFinish = true;
        if (Qel_Game* game = Qel_Game::instance) {
            ++game->curProblemNum;
            auto& queue = game->targetIDList;
            if (auto it = std::find(queue.begin(), queue.end(), targetID); it != queue.end()) queue.erase(it);
            game->targetNumDict.erase(targetID);
            // Emptied at once, not after the slide, so a further pick of this kind cannot be sent
            // to this slot while the box turns over.
            if (index >= 0 && index < static_cast<int>(game->boxIDList.size()))
                game->boxIDList[static_cast<size_t>(index)] = -1;
        }
    }
    OnAddNum();
}

void UI_Play_Find_Item::OnAddNum() {
    if (isFinish) {
        if (m_TickImg_Obj) m_TickImg_Obj->SetActive(true);
        if (Qel_GameSound::instance) Qel_GameSound::instance->OnPlay_BoxComplete();
        // Started before the win check, so a turnover may still be running once the level is over;
        // SetPlayState then leaves Result in place.
        StartCoroutine(IOnNextBox());
        if (UI_Main::instance) UI_Main::instance->IsGameWin();
    }
    OnCreateStars();
}

void UI_Play_Find_Item::OnCreateStars() {
    Qel_Game* game = Qel_Game::instance;
    UI_Main* ui = UI_Main::instance;
    // The flight ends at child 1 of the counter, hence the need for two children.
    if (!game || !game->m_AddStar_Obj || !ui || !ui->m_Star_Obj || ui->m_Star_Obj->childCount() < 2) return;
    // The box stands in the 3D field and the counter on the screen: the flight runs on screen.
    engine::Vec3 from = gameObject()->position();
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Vec3 p = camera->WorldToScreenPoint(from);
        from = {p.x, p.y, 0};
    }
    engine::Vec3 to = ui->m_Star_Obj->GetChild(1)->position();
    for (int i = 0; i < StaticData::play_ModelStar; ++i) {
        engine::GameObject* star = engine::Instantiate(game->m_AddStar_Obj, ui->gameObject());
        if (auto* flight = star ? star->GetComponent<AddStar_Anim_2>() : nullptr)
            flight->OnAnimInit(from, to, ui->gameObject(), [] {
                // Stars are counted as their flights report back, and the screen is looked up then
                // because it may have gone.
                if (UI_Main::instance) UI_Main::instance->OnAddStar();
            });
    }
}

engine::Task UI_Play_Find_Item::IOnNextBox() {
    co_await engine::WaitForSeconds{kTickSeconds};
    SetPlayState(GameState::Pause);
    if (m_TickImg_Obj) m_TickImg_Obj->SetActive(false);
    if (engine::GameObject* body = BoxBody())
        engine::TweenManager::Current().LocalMove(body, endPos, kSlideSeconds);
    co_await engine::WaitForSeconds{kSlideSeconds};
    co_await WaitForResume{};
    // Must follow WaitForResume, since OnGame_Continue turns a Pause into Playing without asking
    // who set it.
    SetPlayState(GameState::Playing);
    co_await engine::WaitForSeconds{kBackSeconds};
    co_await WaitForResume{};
    Qel_Game* game = Qel_Game::instance;
    if (!game) co_return;
    game->NewBoxTargetID(index);
    if (index < 0 || index >= static_cast<int>(game->boxIDList.size())) co_return;
    int kind = game->boxIDList[static_cast<size_t>(index)];
    // The slot is still empty after the deal, so Init is not run and the box stays where it slid
    // to.
    if (kind == -1) co_return;
    auto count = game->targetNumDict.find(kind);
    Init(kind, count != game->targetNumDict.end() ? count->second : 0);
}
