/*
 * Turns the pointer into picks on the play field. While play runs, OnUpdate_GetModel passes a
 * press to OnPress, the frames it is held to OnHold and the let-go to OnRelease, and curObj
 * carries the pressed model between them. OnHold clears curObj as soon as the pointer stops
 * finding that same model, so a release collects only what survived the last check. The members
 * ray and hit are scratch space that later casts overwrite. isSelect stays raised while a finished
 * marker waits to be hidden, which keeps the other steps from hiding or reusing it early.
 */
#include "analytics/StatisticData.h"
#include "core/Qel_GameSound.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <algorithm>
#include <string>

namespace {

// Limits the search for wanted models only; the fallback cast in OnPress and the plane cast in
// OnHold are unlimited.
constexpr float kCastDistance = 50;
constexpr float kMarkerHideSeconds = 0.5f;
// Child indices under m_SelectModel_Obj.
constexpr int kMarkerCross = 1;
constexpr int kMarkerTick = 2;
constexpr float kShakeWidth = 18;
constexpr float kShakeStepSeconds = 0.04f;
constexpr float kLiftSeconds = 0.08f;

// The collider that was hit may sit below the model's own object, so the component is looked up
// through the parents. Null when the object is gone or belongs to no model.
Qel_Model* ModelOf(const engine::RaycastHit& h) {
    engine::GameObject* g = h.gameObject.Get();
    return g ? g->GetComponentInParent<Qel_Model>() : nullptr;
}

// Tells whether a box currently asks for this kind. Qel_Game::instance must exist;
// OnUpdate_GetModel checks that before any pick step runs.
bool IsShown(int kind) {
    const auto& boxes = Qel_Game::instance->boxIDList;
    return std::find(boxes.begin(), boxes.end(), kind) != boxes.end();
}

engine::Vec3 PointerPosition() {
    engine::Vec2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0};
}

} // namespace

void UI_Main::OnUpdate_GetModel() {
    Qel_Game* game = Qel_Game::instance;
    if (!game || !isStart) return;
    // A press that landed on a button belongs to the screen, not to the heap.
    bool onScreen = engine::EventSystem::IsPressConsumed();
    bool down = engine::Input::GetMouseButtonDown();
    if (game->gameState != GameState::Playing) {
        // A press while a box turns over is kept for the moment play goes on, not dropped.
        if (game->gameState == GameState::Pause && down && !onScreen) {
            isPressWaiting = true;
            // A second press during the same turnover starts the record afresh, so an earlier
            // release does not count for it.
            isPressWaitingReleased = false;
        }
        // Tested after the press above, so a tap that starts and ends in one frame is recorded as
        // both.
        if (isPressWaiting && engine::Input::GetMouseButtonUp()) isPressWaitingReleased = true;
        return;
    }
    // The kept press is used up on the first playing frame. If the finger is still down it goes on
    // as a fresh press; otherwise the whole tap is played out below.
    if (isPressWaiting) {
        isPressWaiting = false;
        down = true;
        if (isPressWaitingReleased) {
            // Let go during the turnover: the whole tap happens now, where it was made.
            OnPress();
            OnHold();
            OnRelease();
            if (Qel_GameTra::instance) Qel_GameTra::instance->OnShow_MouseCapsule_False();
            // Returning here keeps the ordinary steps below from handling the same tap twice.
            return;
        }
    }
    if (down && !onScreen) OnPress();
    // A tap that ends within its first frame is still checked by the hold step, so a model the
    // single ray found but nobody wants is dropped rather than released as a wrong pick.
    if ((down || engine::Input::GetMouseButton()) && !onScreen) OnHold();
    if (engine::Input::GetMouseButtonUp()) {
        if (!onScreen) OnRelease();
        // Hidden even when the press belongs to a button.
        if (Qel_GameTra::instance) Qel_GameTra::instance->OnShow_MouseCapsule_False();
    }
}

// Returns a model that is a target and whose kind a box asks for, or null. It also leaves the
// pointer's ray in `ray`, which OnPress reuses for its fallback cast.
engine::GameObject* UI_Main::CastWantedModel() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // The toy right under the finger comes first: the sphere may touch another wanted one beside
    // it that stands nearer the camera.
    if (auto under = engine::Physics::Raycast(ray, kCastDistance, engine::Layers::Mask(StaticData::Model)))
        if (Qel_Model* model = ModelOf(*under); model && model->isTarget && IsShown(model->modelID))
            return model->gameObject();
    // The sphere forgives a near miss. Unwanted models among the hits are skipped, so one lying in
    // front does not block a wanted one behind it.
    engine::Physics::SphereCastAll(ray, radius, kCastDistance, engine::Layers::Mask(StaticData::Model), hits);
    for (const engine::RaycastHit& h : hits)
        if (Qel_Model* model = ModelOf(h); model && model->isTarget && IsShown(model->modelID))
            return model->gameObject();
    return nullptr;
}

// Chooses curObj for this press: a wanted model first, else whatever model the ray strikes, so
// that OnHold can mark the press as wrong. A press on no model leaves curObj null, and OnHold then
// shows the capsule.
void UI_Main::OnPress() {
    int recent = UserData::GetRecentLevel();
    StatisticData::OnStatistic_FirstGame("MouseButton_1", recent);
    curObj = nullptr;
    if (m_Hint_Obj) m_Hint_Obj->SetActive(false);
    curObj = CastWantedModel();
    if (!curObj) {
        hit = engine::Physics::Raycast(ray, engine::Physics::kUnlimited,
                                       engine::Layers::Mask(StaticData::Model));
        if (hit) {
            Qel_Model* model = ModelOf(*hit);
            // An object without a Qel_Model is kept too; OnHold finds nothing wanted in it and
            // treats it as a wrong pick.
            curObj = model ? model->gameObject() : hit->gameObject.Get();
        }
    }
    OnHide_DigGuide();
    if (recent == 2 && m_Hand_Obj_2 && m_Hand_Obj_2->activeSelf())
        m_Hand_Obj_2->SetActive(false);
    else if (recent == 1 && m_Hand_Obj_1 && m_Hand_Obj_1->activeSelf())
        m_Hand_Obj_1->SetActive(false);
}

// Repeats the cast and keeps curObj only if the same object comes back. As CastWantedModel returns
// only wanted models, an unwanted curObj is dropped at its first hold step.
void UI_Main::OnHold() {
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (curObj) {
        endObj = nullptr;
        endObj = CastWantedModel();
        if (endObj && endObj == curObj) {
            StatisticData::OnStatistic_FirstGame("GetTarget", UserData::GetRecentLevel());
            if (m_SelectModel_Obj) {
                // Children are cleared only when the marker was hidden, so a cross or tick from an
                // earlier pick does not reappear with it.
                if (!m_SelectModel_Obj->activeSelf()) {
                    m_SelectModel_Obj->SetActive(true);
                    for (const auto& child : m_SelectModel_Obj->children())
                        child->SetActive(false);
                }
                m_SelectModel_Obj->SetPosition(PointerPosition());
            }
        } else {
            Qel_Model* dropped = curObj->GetComponent<Qel_Model>();
            bool wanted = dropped && dropped->isTarget && IsShown(dropped->modelID);
            curObj = nullptr;
            endObj = nullptr;
            // Sliding off a wanted model drops it quietly; a model nobody wants says so.
            if (!wanted) OnWrongPick();
        }
        return;
    }
    // While isSelect is raised the marker belongs to IOnShow_SelectModel_False, which hides it
    // when its wait ends.
    if (!isSelect && m_SelectModel_Obj) m_SelectModel_Obj->SetActive(false);
    if (!tra) return;
    // Placed before it shows, so the capsule appears under the finger instead of sweeping there.
    if (engine::Camera* camera = engine::Camera::main()) {
        ray = camera->ScreenPointToRay(engine::Input::mousePosition());
        hit = engine::Physics::Raycast(ray, engine::Physics::kUnlimited,
                                       engine::Layers::Mask(StaticData::Plane));
        if (hit) tra->SetMouseCapsulePos(hit->point);
    }
    tra->OnShow_MouseCapsule_True();
}

void UI_Main::OnRelease() {
    if (!curObj) return;
    OnDestroyModel();
    curObj = nullptr;
}

// Raises the held model smoothly and puts the previous one back at 0 when the hold changes or
// ends. With 0.08 s for the full lift, a frame of 0.016 s adds 0.2, so five frames reach 1, where
// it is capped.
void UI_Main::OnUpdate_Lift() {
    engine::GameObject* held = engine::Input::GetMouseButton() ? curObj.Get() : nullptr;
    if (held != liftObj.Get()) {
        if (liftObj)
            if (auto* model = liftObj->GetComponent<Qel_Model>()) model->OnLift(0);
        liftObj = held;
        liftAmount = 0;
    }
    Qel_Model* model = held ? held->GetComponent<Qel_Model>() : nullptr;
    if (!model) return;
    liftAmount = std::min(1.0f, liftAmount + engine::Time::deltaTime() / kLiftSeconds);
    model->OnLift(liftAmount);
}

void UI_Main::ShowMarkerChild(int child, bool shown) {
    if (!m_SelectModel_Obj) return;
    if (engine::GameObject* c = m_SelectModel_Obj->GetChild(child)) c->SetActive(shown);
}

// Settles a released pick. The hold step already required a wanted kind, but the boxes can change
// between that check and the release, so the kind is tested again: if still asked for it is
// collected, otherwise it costs a try.
void UI_Main::OnDestroyModel() {
    Qel_Model* model = curObj ? curObj->GetComponent<Qel_Model>() : nullptr;
    if (!model) return;
    // Read before the model is told to destroy itself, so OnFindModel does not depend on it
    // afterwards.
    int kind = model->modelID;
    if (IsShown(kind)) {
        ShowMarkerChild(kMarkerCross, false);
        ShowMarkerChild(kMarkerTick, true);
        if (Qel_GameSound::instance) Qel_GameSound::instance->OnPlay_SelectModel_Tick();
        model->OnDestroyModel();
        OnFindModel(kind, m_SelectModel_Obj ? m_SelectModel_Obj->position() : PointerPosition());
        OnShow_SelectModel_False();
        return;
    }
    --curTriesNum;
    if (m_Tries_Text) m_Tries_Text->SetText("TRIES:" + std::to_string(curTriesNum));
    Qel_Game* game = Qel_Game::instance;
    if (Qel_GameTra* tra = Qel_GameTra::instance; tra && game->m_FailEffect_Obj)
        if (engine::GameObject* effect = engine::Instantiate(game->m_FailEffect_Obj, tra->m_Effect_Tra.Get()))
            effect->SetPosition(curObj->position());
    UI_Config::PlayShakeType(game->failShakeType);
    ShowMarkerChild(kMarkerCross, true);
    ShowMarkerChild(kMarkerTick, false);
    if (Qel_GameSound::instance) Qel_GameSound::instance->OnPlay_SelectModel_Fail();
    StartCoroutine(IOnShake_Cross());
}

// Shows the cross for a press on an unwanted model without taking a try, unlike the failing branch
// of OnDestroyModel. Ignored while an earlier marker is still waiting to hide.
void UI_Main::OnWrongPick() {
    if (!m_SelectModel_Obj || isSelect) return;
    m_SelectModel_Obj->SetActive(true);
    for (const auto& child : m_SelectModel_Obj->children())
        child->SetActive(false);
    m_SelectModel_Obj->SetPosition(PointerPosition());
    ShowMarkerChild(kMarkerCross, true);
    if (Qel_GameSound::instance) Qel_GameSound::instance->OnPlay_SelectModel_Fail();
    StartCoroutine(IOnShake_Cross());
    OnShow_SelectModel_False();
}

// Moves the cross by 18, -18, 10.8, -10.8, 5.4 and finally 0 from its rest position, so it ends
// where it began. Six steps of 0.04 s take about 0.24 s, within the 0.5 s the marker stays up.
engine::Task UI_Main::IOnShake_Cross() {
    engine::GameObject* cross = m_SelectModel_Obj ? m_SelectModel_Obj->GetChild(kMarkerCross) : nullptr;
    if (!cross) co_return;
    // Held by handle and tested before each step, because the cross may be destroyed during a
    // wait.
    engine::Handle<engine::GameObject> shaken(cross);
    engine::Vec3 rest = cross->localPosition();
    // A quick no-no: side to side, smaller each time.
    for (float offset :
         {kShakeWidth, -kShakeWidth, kShakeWidth * 0.6f, -kShakeWidth * 0.6f, kShakeWidth * 0.3f, 0.0f}) {
        if (!shaken) co_return;
        shaken->SetLocalPosition({rest.x + offset, rest.y, rest.z});
        co_await engine::WaitForSeconds{kShakeStepSeconds};
    }
}

void UI_Main::OnShow_SelectModel_False() {
    StartCoroutine(IOnShow_SelectModel_False());
}

// Keeps the marker on screen for half a second, with isSelect raised for exactly that time.
engine::Task UI_Main::IOnShow_SelectModel_False() {
    isSelect = true;
    if (m_Select_Img) m_Select_Img->SetFillAmount(0);
    co_await engine::WaitForSeconds{kMarkerHideSeconds};
    if (m_SelectModel_Obj) m_SelectModel_Obj->SetActive(false);
    isSelect = false;
}
