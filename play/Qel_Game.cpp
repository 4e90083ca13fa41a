#include "play/Qel_Game.h"

#include "core/GameTools.h"
#include "core/LevelLimits.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/time/Random.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

// The level's clock as the tuning turns it; never below a second.
int LevelClock(const LevelData& d) {
    return std::max(1, d.levelTime * StaticData::levelTimePercent / 100);
}

// The fall of a fresh heap plays up to this many times as fast, for at most this long.
constexpr float kDropSeconds = 6;
constexpr int kDropSpeed = 8;
// ...its first seconds of physics in long steps.
constexpr float kDropCoarseSeconds = 6;

// "3/7/12" as numbers; an entry that is not a number is skipped rather than stopping the game.
std::vector<int> SplitNumbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '/')) {
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must use up the whole part, so "3/x/12" gives 3 and 12. "7a", " 5", an empty
        // part and a value too large for int are dropped in the same way.
        if (error == std::errc() && end == part.data() + part.size() && !part.empty()) out.push_back(value);
    }
    return out;
}

// A record past the level bounds would eat memory or overflow its counts: build nothing.
bool Refused(const LevelData& d, const std::vector<int>& modelNums, const std::vector<int>& targetNums) {
    auto breach = LevelLimits::Check(d, modelNums, targetNums);
    if (breach)
        engine::Log::Error("level " + std::to_string(d.level) + " refused: " + breach->field + ": " +
                           breach->message);
    return breach.has_value();
}

// Adds in plain int, so OnCreate_Model calls it only after Refused has let the counts through.
int Sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v)
        s += x;
    return s;
}

} // namespace

void Qel_Game::Reflect(engine::Fields<Qel_Game>& f) {
    f.Add("m_Camera_Obj", &Qel_Game::m_Camera_Obj)
        .Add("camera_StartPoss", &Qel_Game::camera_StartPoss)
        .Add("camera_GamePos", &Qel_Game::camera_GamePos)
        .Add("camera_ViewWidth", &Qel_Game::camera_ViewWidth)
        .Add("camera_MoveScopes", &Qel_Game::camera_MoveScopes)
        .Add("isCameraMove", &Qel_Game::isCameraMove)
        .Add("modelStartPos", &Qel_Game::modelStartPos)
        .Add("modelInterval", &Qel_Game::modelInterval)
        .Add("m_Prop_Sprites", &Qel_Game::m_Prop_Sprites)
        .Add("m_AwardIcon_Objs", &Qel_Game::m_AwardIcon_Objs)
        .Add("m_AwardIcon_Tra", &Qel_Game::m_AwardIcon_Tra)
        .Add("m_AddPower_Obj", &Qel_Game::m_AddPower_Obj)
        .Add("m_AddCoolTime_Obj", &Qel_Game::m_AddCoolTime_Obj)
        .Add("m_Magnet_Obj", &Qel_Game::m_Magnet_Obj)
        .Add("m_AddLevelTime_Obj", &Qel_Game::m_AddLevelTime_Obj)
        .Add("m_AddStar_Obj", &Qel_Game::m_AddStar_Obj)
        .Add("m_FailEffect_Obj", &Qel_Game::m_FailEffect_Obj)
        .Add("failShakeType", &Qel_Game::failShakeType);
}

Qel_Game::~Qel_Game() {
    // A newer controller may already have put itself in instance, and the old one must not wipe
    // that on its way out.
    if (instance == this) instance = nullptr;
}

// If Init has already built the field, isCreate is still set and OnCreateModel returns at once, so
// the prepared field is the one played. Clearing the flag afterwards lets the next Init or start
// build afresh.
void Qel_Game::OnGame_Start() {
    gameState = GameState::Playing;
    OnCreateModel();
    isCreate = false;
}

void Qel_Game::OnCreateModel() {
    if (isCreate) return;
    isCreate = true;
    targetObjList.clear();
    boxIDList.clear();
    targetNumDict.clear();
    if (Qel_GameTra* tra = Qel_GameTra::instance) {
        tra->OnInit_Model();
        tra->OnShow_MouseCapsule_False();
    }
    level = UserData::GetRecentLevel();
    if (!ChooseLevelData(level)) {
        engine::Log::Warning("no level record to build level " + std::to_string(level));
        return;
    }
    OnInit_Camera();
    if (levelType == 4)
        OnCreate_RandomModel();
    else
        OnCreate_Model();
    OnInit_Box();
    // The heap's fall plays fast until it lies still: asleep by the time the goal list is
    // closed, in the poses a slow fall would have left. A large heap plays less fast, so no
    // frame of its fall takes long.
    if (auto* world = engine::PhysicsWorld::Of(gameObject()->scene()))
        world->FastForward(kDropSeconds, kDropSpeed, kDropCoarseSeconds);
}

// Up to N the level has its own record. Past N, every (repeatSpecialLevel + 1)th level is a
// special turn: with N = 100 and a repeat of 3 those are 104, 108 and so on, while the levels
// between them play the held record again. If a level within N has no record, the one already held
// stays in use.
bool Qel_Game::ChooseLevelData(int L) {
    const auto& levels = UI_Config::levelConfig.levels;
    int N = static_cast<int>(levels.size());
    const auto& special = UI_Config::specialLevelList;
    if (L <= N) {
        if (const LevelData* d = UI_Config::GetLevelData(L, 1)) {
            levelData = *d;
            levelType = d->type;
        }
    } else if (!special.empty() && (L - N) % (StaticData::repeatSpecialLevel + 1) == 0) {
        // curLevel remembers which special turn was drawn, so building the same level again keeps
        // its record instead of drawing another.
        if (L != curLevel || !levelData) {
            curLevel = L;
            HoldSpecialLevel();
        }
    } else if (!levelData) {
        // A player past the last record, right after the program starts, has no record held
        // yet: take one as a special turn would, or the last one when there are no specials.
        if (!special.empty()) {
            HoldSpecialLevel();
        } else if (N > 0) {
            levelData = levels.back();
            levelType = levelData->type;
        }
    }
    return levelData.has_value();
}

// The caller must make sure the special list is not empty, since an index is drawn from it
// straight away. When the drawn number has no record, levelData and levelType keep what they had.
void Qel_Game::HoldSpecialLevel() {
    const auto& special = UI_Config::specialLevelList;
    int pick = special[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(special.size())))];
    if (const LevelData* d = UI_Config::GetLevelData(pick, 1)) {
        levelData = *d;
        levelType = d->type;
    }
}

engine::Vec3 Qel_Game::GridPos(int k) const {
    int layer = gridCol_ * gridRow_;
    int c = k % gridCol_;
    int r = (k / gridCol_) % gridRow_;
    int h = k / layer;
    // A layer only partly filled is centred on the rows it fills, so a small heap lies in the
    // middle of the tray rather than against its back wall.
    int inLayer = std::min(layer, std::max(gridUsed_, k + 1) - h * layer);
    int rows = (inLayer + gridCol_ - 1) / gridCol_;
    engine::Vec3 I = gridSpacing_;
    return {gridStart_.x - static_cast<float>(gridCol_ - 1) * 0.5f * I.x + I.x * static_cast<float>(c),
            gridStart_.y + I.y * static_cast<float>(h),
            gridStart_.z + static_cast<float>(rows - 1) * 0.5f * I.z - I.z * static_cast<float>(r)};
}

void Qel_Game::SpreadGridOverFloor(float scale) {
    Qel_GameTra* tra = Qel_GameTra::instance;
    std::optional<Qel_GameTra::Area> area = tra ? tra->PlayArea() : std::nullopt;
    if (!area || scale <= 0) return;
    // Centred on the floor, which a tall screen makes deeper towards the back.
    gridStart_.x = (area->minX + area->maxX) / 2;
    gridStart_.z = (area->minZ + area->maxZ) / 2;
    // A toy of scale 1 is about this wide; grid places closer than that would start inside each other.
    constexpr float kToyWidth = 1.05f;
    float toy = kToyWidth * scale;
    auto spread = [toy](int& count, float& spacing, float wallToWall) {
        float span = std::max(wallToWall - Qel_GameTra::kWallThickness - toy, 0.0f);
        count = std::min(count, static_cast<int>(span / toy) + 1);
        spacing = count > 1 ? span / static_cast<float>(count - 1) : 0;
    };
    spread(gridCol_, gridSpacing_.x, area->maxX - area->minX);
    spread(gridRow_, gridSpacing_.z, area->maxZ - area->minZ);
}

void Qel_Game::GetModelPosList(int row, int col, int sum, engine::Vec3 startPos) {
    modelPos_List.clear();
    gridRow_ = std::max(row, 1);
    gridCol_ = std::max(col, 1);
    gridStart_ = startPos;
    gridSpacing_ = {modelInterval, modelInterval, modelInterval};
    if (levelData) SpreadGridOverFloor(static_cast<float>(levelData->modelScale));
    gridUsed_ = std::max(sum, 0);
    for (int k = 0; k < gridUsed_; ++k)
        modelPos_List.push_back(GridPos(k));
}

engine::Vec3 Qel_Game::TakeModelPos() {
    // With the list used up, gridUsed_ is the next unused number. Taking it and counting on stacks
    // further models after the grid's last place.
    if (modelPos_List.empty()) return GridPos(gridUsed_++);
    // The upper bound is excluded, so each draw is a valid index. The place is removed below, so
    // two models never get the same entry.
    auto i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(modelPos_List.size())));
    engine::Vec3 p = modelPos_List[i];
    modelPos_List.erase(modelPos_List.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

// A kind without data or a missing holder is passed over quietly, and a missing template is
// logged. None of these stops the rest of the build.
void Qel_Game::PlaceModel(const ModelData* data, bool isTarget, engine::GameObject* holder, float scale) {
    if (!data || !holder) return;
    auto original = engine::Template::Load(data->prefab);
    engine::GameObject* obj = engine::Instantiate(original, holder);
    if (!obj) {
        engine::Log::Warning("model template missing: " + data->prefab);
        return;
    }
    Qel_Model* model = obj->GetComponent<Qel_Model>();
    // Taken only once the model exists, so a missing template does not use up a place.
    engine::Vec3 pos = TakeModelPos();
    if (model)
        model->Init(data->id, isTarget, pos, holder, scale);
    else
        obj->SetPosition(pos);
}

void Qel_Game::OnCreate_Model() {
    if (!levelData) return;
    curProblemNum = 0;
    modelDataList.clear();
    modelPos_List.clear();
    const LevelData& d = *levelData;
    auto scale = static_cast<float>(d.modelScale);
    levelTime = LevelClock(d);
    triesNum = d.triesNum;
    levelType = d.type;
    OnInit_Camera();

    std::vector<int> modelIDs = SplitNumbers(d.modelIDs);
    std::vector<int> modelNums = SplitNumbers(d.modelNums);
    std::vector<int> targetIDs = SplitNumbers(d.targetIDs);
    std::vector<int> targetNums = SplitNumbers(d.targetNums);
    targetNumList.clear();
    targetIDList.clear();
    targetNumDict.clear();
    if (Refused(d, modelNums, targetNums)) return;
    for (size_t i = 0; i < targetIDs.size() && i < targetNums.size(); ++i) {
        targetNumList.push_back(targetNums[i]);
        targetIDList.push_back(targetIDs[i]);
    }
    int S = Sum(modelNums);
    int T = Sum(targetNumList);
    GetModelPosList(d.modelRow, d.modelCol, S + T, modelStartPos);

    std::vector<int> distractorNums;
    if (levelType == 0 || levelType == 10) {
        for (size_t j = 0; j < modelIDs.size(); ++j) {
            if (const ModelData* m = UI_Config::GetModelData(modelIDs[j])) {
                modelDataList.push_back(*m);
                distractorNums.push_back(j < modelNums.size() ? modelNums[j] : 0);
            }
        }
    } else if (levelType == 1) {
        UI_Config::GetRandomModelDataList(targetIDList, modelDataList, 10);
        int k = static_cast<int>(modelDataList.size());
        distractorNums.assign(modelDataList.size(), k > 0 ? S / k : 0);
    } else {
        targetIDList.clear();
        targetNumList.clear();
        int n = static_cast<int>(modelIDs.size());
        if (n > 0) {
            int b = engine::Random::Range(0, n);
            int c = S / n;
            float p = StaticData::modelNumProportion;
            for (int j = 0; j < n; ++j) {
                int kind = modelIDs[static_cast<size_t>(j)];
                if (j == b) {
                    if (const ModelData* m = UI_Config::GetModelData(kind)) {
                        modelDataList.push_back(*m);
                        distractorNums.push_back(c);
                    }
                } else {
                    float cf = static_cast<float>(c);
                    int count = static_cast<int>(engine::Random::Range((1 - p) * cf, (1 + p) * cf));
                    // A box wanting none would never complete, and the kinds behind it never come up.
                    if (count <= 0) continue;
                    targetIDList.push_back(kind);
                    targetNumList.push_back(count);
                }
            }
            // Every kind drawn at none would leave nothing to find and no way to end the level.
            if (targetIDList.empty() && n > 1) {
                targetIDList.push_back(modelIDs[static_cast<size_t>(b == n - 1 ? n - 2 : n - 1)]);
                targetNumList.push_back(1);
            }
        }
    }

    engine::GameObject* distractors =
        Qel_GameTra::instance ? Qel_GameTra::instance->m_Model_Tra.Get() : nullptr;
    engine::GameObject* targets = Qel_GameTra::instance ? Qel_GameTra::instance->m_Target_Tra.Get() : nullptr;
    for (size_t j = 0; j < modelDataList.size(); ++j)
        for (int n = 0; n < distractorNums[j]; ++n)
            PlaceModel(&modelDataList[j], false, distractors, scale);
    for (size_t i = 0; i < targetIDList.size(); ++i) {
        int t = targetIDList[i];
        int m = targetNumList[i];
        targetNumDict[t] = m;
        const ModelData* data = UI_Config::GetModelData(t);
        for (int n = 0; n < m; ++n)
            PlaceModel(data, true, targets, scale);
    }
}

void Qel_Game::OnCreate_RandomModel() {
    if (!levelData) return;
    curProblemNum = 0;
    modelDataList.clear();
    modelPos_List.clear();
    targetIDList.clear();
    targetNumDict.clear();
    OnInit_Camera();
    const LevelData& d = *levelData;
    auto scale = static_cast<float>(d.modelScale);
    levelTime = LevelClock(d);
    triesNum = d.triesNum;
    int K = d.modelTypes;
    if (Refused(d, {}, {})) return;

    UI_Config::GetRandomTargetDataList(targetIDList, K);
    targetNumList.clear();
    int sum = 0;
    for (int kind : targetIDList) {
        int count = engine::Random::Range(StaticData::targetNums.x, StaticData::targetNums.y);
        targetNumList.push_back(count);
        targetNumDict[kind] = count;
        sum += count;
    }
    // A record may give the drawn level a smaller grid, so its few models fall into a heap.
    int row = d.modelRow > 0 ? d.modelRow : StaticData::levelModelRow;
    int col = d.modelCol > 0 ? d.modelCol : StaticData::levelModelCol;
    GetModelPosList(row, col, sum, modelStartPos);
    engine::GameObject* targets = Qel_GameTra::instance ? Qel_GameTra::instance->m_Target_Tra.Get() : nullptr;
    for (size_t i = 0; i < targetIDList.size(); ++i) {
        const ModelData* data = UI_Config::GetModelData(targetIDList[i]);
        for (int n = 0; n < targetNumList[i]; ++n)
            PlaceModel(data, true, targets, scale);
    }
}

// Adding an object that is already listed changes nothing, so one removal is enough to take it
// out.
void Qel_Game::OnAddTargetObjList(engine::GameObject* obj) {
    if (std::find(targetObjList.begin(), targetObjList.end(), engine::Handle<engine::GameObject>(obj)) ==
        targetObjList.end())
        targetObjList.emplace_back(obj);
}

// The object moves under the distractor holder even if it was not listed. From then on
// MarkShownTargets, which walks only the target holder, passes it by.
void Qel_Game::OnRemoveTargetObjList(engine::GameObject* obj) {
    auto it = std::find(targetObjList.begin(), targetObjList.end(), engine::Handle<engine::GameObject>(obj));
    if (it != targetObjList.end()) targetObjList.erase(it);
    if (Qel_GameTra::instance && obj) obj->SetParent(Qel_GameTra::instance->m_Model_Tra.Get(), true);
}
