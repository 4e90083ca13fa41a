/*
 * Brings the game up and then keeps its clocks. Awake loads the content tables, collects the text
 * nodes and sets the language; Start and each return from a pause then settle the time spent away
 * and a change of day. Between those, Update takes whole seconds off the real-time timers and
 * FixedUpdate gathers online time. The lookups and random draws read the static content tables, so
 * they find nothing until Awake has filled them.
 */
#include "core/UI_Config.h"

#include "core/GameTools.h"
#include "core/StaticData.h"
#include "core/TextNode.h"
#include "core/TuningOverride.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "profile/UserData.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale>

UI_Config::UI_Config() = default;

UI_Config::~UI_Config() {
    // Clears the pointer only if it is still this object's, so a root that goes away late does not
    // unregister its successor.
    if (_instance == this) _instance = nullptr;
}

// The order matters: the instance must be set before SetLang, which loads the table through it,
// the levels before the special list built from them, and the text nodes before SetLang refreshes
// them. The loaded flag goes up last, so whoever polls IsLoadedDone sees finished content.
void UI_Config::Awake() {
    _instance = this;
    engine::Device::SetKeepAwake(true);
    // Stamps, days and numbers are written and parsed the same way on every device.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    ApplyFieldOfView();
    TuningOverride::Apply();
    ScreenSafeArea = 0;
    levelConfig = GameTools::readJson<LevelConfig>(StaticData::LevelUrl);
    OnInit_SpecialLevelList();
    modelConfig = GameTools::readJson<ModelConfig>(StaticData::ModelUrl);
    shopConfig = GameTools::readJson<ShopConfig>(StaticData::ShopUrl);
    signInConfig = GameTools::readJson<SignInConfig>(StaticData::SignInUrl);
    nameConfig = GameTools::readJson<NameConfig>(StaticData::NameUrl);
    handConfig = GameTools::readJson<HandConfig>(StaticData::HandUrl);
    stageCache = std::make_unique<StageCache>();
    textnodes.clear();
    for (TextNode* node : gameObject()->GetComponentsInChildren<TextNode>(true))
        textnodes.emplace_back(node);
    if (StaticData::deleteall == 1) engine::PreferenceStore::Instance().DeleteAll();
    // The device's language is stored and loaded on each Awake, whatever language was stored
    // before.
    SetLang(static_cast<int>(DeviceLanguageToLang(engine::Device::systemLanguage())));
    if (UserData::GetFirstLoginGame() == 0) {
        UserData::SetTodayTime("power");
        UserData::SetFirstLoginGame();
    }
    isloadeddone = true;
}

void UI_Config::Start() {
    FreshData();
}

void UI_Config::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void UI_Config::FreshData() {
    // A clock set back makes a stamp lie in the future; time never runs backwards into the timers.
    auto away = [](const char* name) {
        // A stamp 30 seconds in the future gives -30, which becomes 0 so that the timers do not
        // gain time.
        return static_cast<float>(std::max(GetTimeDifference_Seconds(UserData::GetTodayTime(name)), 0));
    };
    UserData::SubInfinitePower(away("InfinitePower"));
    UserData::SubSpecialOffer(away("SpecialOffer"));
    // The time away since the stamps covers the part of a second the frames had not yet taken off.
    timerRemainder = 0;
    timerStampSecond = engine::WallClock::Now().ToSeconds();
    // The day is tested here and not in Update, so passing midnight during play has no effect
    // until the next refresh.
    if (UserData::IsPassDay()) {
        UserData::SetFreeRelive(StaticData::freeReliveNum);
        UserData::AddLoginDays();
        UserData::SetFreeDrawGoldNum(0);
        UserData::SetFirstGame();
        UserData::SetIsSign(0);
        UserData::AddContinuousLoginDays();
        UserData::SetToday();
    }
}

void UI_Config::Update() {
    OnUpdate_PlayShake();
    OnUpdate_RealTimeTimers(engine::Time::deltaTime());
}

void UI_Config::OnUpdate_RealTimeTimers(float frameSeconds) {
    // With 0.75 left over and a frame of 0.5 the sum is 1.25: one second is taken off and 0.25 is
    // carried to the next frame.
    timerRemainder += frameSeconds;
    double whole = std::floor(timerRemainder);
    timerRemainder -= whole;
    // Game time frozen by an ad takes nothing off, but the stamps still follow the wall clock so
    // the next refresh does not count those seconds as time away.
    int64_t second = engine::WallClock::Now().ToSeconds();
    // When the wall clock has moved on but no whole second of game time has, the calls below still
    // run with 0, to renew the stamps.
    if (whole < 1 && second == timerStampSecond) return;
    timerStampSecond = second;
    UserData::SubInfinitePower(static_cast<float>(whole));
    UserData::SubSpecialOffer(static_cast<float>(whole));
}

void UI_Config::FixedUpdate() {
    // Online time is stored in lumps of at least a second rather than on every fixed step.
    if (time >= 1.0f) {
        UserData::SetOnlineTime(UserData::GetOnlineTime() + time);
        time = 0;
    } else {
        time += engine::Time::fixedDeltaTime();
    }
}

void UI_Config::OnApplicationPause(bool paused) {
    if (!paused) FreshData();
}

void UI_Config::ApplyFieldOfView() {
    if (MainCamera)
        MainCamera->SetFieldOfView(GetFieldOfView(static_cast<float>(engine::Device::screenWidth()),
                                                  static_cast<float>(engine::Device::screenHeight())));
}

float UI_Config::GetFieldOfView(float screenWidth, float screenHeight) {
    float r = screenHeight / screenWidth;
    // The two branches meet at a ratio of 1.3, so the view does not jump there. A screen of 1000
    // by 2100 has ratio 2.1 and gets 60 + 0.8 * 18.75 = 75 degrees.
    return r < 1.3f ? 60.0f : 60.0f + (r - 1.3f) * 18.75f;
}

// False both before a root has awakened and after it is gone.
bool UI_Config::IsLoadedDone() {
    return _instance && _instance->isloadeddone;
}

// The first entry with this number wins and the mode plays no part. The result points into
// levelConfig, so it must not be kept across a reload of that table; null means no such level.
const LevelData* UI_Config::GetLevelData(int level, int /*mode*/) {
    for (const LevelData& d : levelConfig.levels)
        if (d.level == level) return &d;
    return nullptr;
}

// The result points into modelConfig and is null for an unknown id.
const ModelData* UI_Config::GetModelData(int id) {
    for (const ModelData& d : modelConfig.model)
        if (d.id == id) return &d;
    return nullptr;
}

const SignInData* UI_Config::GetSignInData(int id) {
    for (const SignInData& d : signInConfig.signin)
        if (d.id == id) return &d;
    return nullptr;
}

void UI_Config::OnInit_SpecialLevelList() {
    specialLevelList.clear();
    for (const LevelData& d : levelConfig.levels)
        if (d.type == 0) specialLevelList.push_back(d.level);
}

// Draws without replacement by erasing each chosen position. With five candidates and typeNum 8
// the list gets five entries; a negative typeNum gives none. Entries are told apart by position,
// so two rows sharing an id can both be drawn.
void UI_Config::GetRandomModelDataList(const std::vector<int>& idList, std::vector<ModelData>& dataList,
                                       int typeNum) {
    dataList.clear();
    std::vector<size_t> candidates;
    for (size_t i = 0; i < modelConfig.model.size(); ++i)
        if (std::find(idList.begin(), idList.end(), modelConfig.model[i].id) == idList.end())
            candidates.push_back(i);
    int n = std::min(static_cast<int>(candidates.size()), typeNum);
    for (int i = 0; i < n; ++i) {
        // The upper bound has to be exclusive, since k indexes the candidates directly.
        int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
        dataList.push_back(modelConfig.model[candidates[static_cast<size_t>(k)]]);
        candidates.erase(candidates.begin() + k);
    }
}

void UI_Config::GetRandomTargetDataList(std::vector<int>& idList, int num) {
    idList.clear();
    // Asking for more kinds than the file has would never finish; stop at the distinct count.
    std::vector<int> distinct;
    for (const ModelData& d : modelConfig.model)
        if (std::find(distinct.begin(), distinct.end(), d.id) == distinct.end()) distinct.push_back(d.id);
    size_t want = std::min(static_cast<size_t>(std::max(num, 0)), distinct.size());
    // Draws again whenever an id is already in the list, which ends because want is at most the
    // distinct count. With an empty model table want is 0 and nothing is picked.
    while (idList.size() < want) {
        int id = engine::Random::Pick(modelConfig.model).id;
        if (std::find(idList.begin(), idList.end(), id) == idList.end()) idList.push_back(id);
    }
}

std::shared_ptr<const engine::Sprite> UI_Config::LoadSprite(const std::string& path) {
    return engine::Sprite::Load(path);
}

std::shared_ptr<const engine::Template> UI_Config::LoadObj(const std::string& path) {
    return engine::Template::Load(path);
}

// A picture is a texture here: both come from the same image file.
std::shared_ptr<const engine::Sprite> UI_Config::LoadTexture2D(const std::string& path) {
    return LoadSprite(path);
}
