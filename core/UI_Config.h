#pragma once

#include "core/HandConfig.h"
#include "core/LevelConfig.h"
#include "core/ModelConfig.h"
#include "core/NameConfig.h"
#include "core/ShopConfig.h"
#include "core/SignInConfig.h"
#include "core/StageCache.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "engine/widgets/TextScript.h"
#include "ui/UIID.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Template;
class Text;
struct AudioClip;
struct Sprite;
} // namespace engine

class TextNode;

// The application root: start-up, content and its lookups, the language table, the text and
// number formatters, the calendar, sound and vibration. One instance lives for the whole run.
class UI_Config : public engine::Component {
public:
    enum class Lang {
        Chinese,
        English,
        TraditionalChinese,
        Spanish,
        Portuguese,
        Russian,
        Japanese,
        Arabic,
        Turkish,
        German,
        French,
        Italian,
    };
    static constexpr int kLangCount = 12;
    // The panel identifiers, shared with the screen manager.
    using UIID = ::UIID;

    UI_Config();
    ~UI_Config() override;
    const char* TypeName() const override { return "UI_Config"; }
    // The fields a scene sets.
    static void Reflect(engine::Fields<UI_Config>& f) {
        f.Add("MainCamera", &UI_Config::MainCamera)
            .Add("ScreenWidth", &UI_Config::ScreenWidth)
            .Add("ScreenHeight", &UI_Config::ScreenHeight)
            .Add("isPauseSound", &UI_Config::isPauseSound);
    }

    static UI_Config* Instance() { return _instance; }

    engine::Handle<engine::Camera> MainCamera;
    float ScreenWidth = 0;
    float ScreenHeight = 0;
    float ScreenSafeArea = 0;
    bool isPauseSound = false;
    static inline LevelConfig levelConfig;
    static inline std::vector<int> specialLevelList;
    static inline ModelConfig modelConfig;
    static inline ShopConfig shopConfig;
    static inline SignInConfig signInConfig;
    static inline NameConfig nameConfig;
    static inline HandConfig handConfig;
    std::map<std::string, std::string> langtxt;
    std::unique_ptr<StageCache> stageCache;
    static inline std::vector<engine::Handle<TextNode>> textnodes;
    bool isloadeddone = false;
    int shakeNum = 0;
    float shakeTime = 0.5f;
    bool isShake = false;
    float time = 0;
    // Frame time not yet taken off the real-time timers: they lose whole seconds only, which a
    // float holds exactly, so no frame rate makes them drift.
    double timerRemainder = 0;
    // The wall-clock second the timers' stamps were last renewed at.
    int64_t timerStampSecond = -1;

    // Start-up and content lookups.
    static bool IsLoadedDone();
    static const LevelData* GetLevelData(int level, int mode);
    static const ModelData* GetModelData(int id);
    static const SignInData* GetSignInData(int id);
    static void OnInit_SpecialLevelList();
    static void GetRandomModelDataList(const std::vector<int>& idList, std::vector<ModelData>& dataList,
                                       int typeNum);
    static void GetRandomTargetDataList(std::vector<int>& idList, int num);
    static std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<const engine::Template> LoadObj(const std::string& path);
    static std::shared_ptr<const engine::Sprite> LoadTexture2D(const std::string& path);
    // Field of view in degrees for a screen of the given pixel size: taller screens see more.
    static float GetFieldOfView(float screenWidth, float screenHeight);
    void FreshData();

    // Language.
    static const char* LangName(Lang lang);
    static Lang DeviceLanguageToLang(const std::string& deviceLanguage);
    static void SetLang(int _lang);
    // The writing a language is drawn in.
    static engine::Script ScriptOf(Lang lang);
    // Adds the key=value lines of a language file's text to `table`; `path` names it in warnings.
    static void ReadLangTable(const std::string& text, const std::string& path,
                              std::map<std::string, std::string>& table);
    static std::string GetTxt(const std::string& key);
    // A language text with "-" shown as a line break.
    static std::string GetLabelTxt(const std::string& key);
    // Fills a label with the text named by its object, with data in place of "%n".
    static void GetText(engine::Text* label, const std::string& data);

    // Calendar and stamps, local time.
    static std::string GetToday();
    static std::string GetTodayTime();
    static int GetTimeDifference_Seconds(const std::string& time);
    static int GetTimeDifference(const std::string& time);
    static int GetTimeDifference_Days(const std::string& time);

    // Texts of clocks, durations and amounts.
    static std::string GetTimeText_Hour(float time);
    static std::string GetTimeText_Minute(float time);
    static std::string GetTimeText_Second(float time);
    static std::string GetLevelText(int level);
    static std::string OnTimeText(int time);
    static std::string OnTimeText_1(int time);
    static std::string OnTimeText_2(int time);
    static std::string OnTimeText_3(int time);
    static std::string OnTimeText_4(int time);
    static std::string OnNumConversions(double num, int decimal);
    static std::string OnNumConversions(const std::string& num, int decimal);
    static std::string OnNumConversions(unsigned long long num, int decimal);

    // Small game figures.
    static int GetPlayerAddScore(int star, float time);
    static int GetResultStarNum(float time);
    static int GetLevelModelTypeNum();
    static int GetLevelModelSum();
    static int GetDicKey(int num, const std::map<int, int>& dic);
    static float Angle_360(engine::Vec3 from, engine::Vec3 to);
    static bool IsAdaptiveUI();

    // Sound. Each play returns the source it created, or none when sound is off or paused.
    static engine::AudioSource* PlaySound(const std::string& path, engine::GameObject* obj, float volume);
    static engine::AudioSource* PlaySound(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* obj,
                                          float volume);
    static engine::AudioSource* PlaySound_1(const std::string& path, engine::GameObject* obj, float volume);
    static engine::AudioSource* PlayMusic(const std::string& path, engine::GameObject* obj, bool _isLoop,
                                          float volume);
    static engine::AudioSource* PlayMusic(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* obj,
                                          bool _isLoop, float volume);
    static void IsPauseSound_True();
    static void IsPauseSound_False();

    // Vibration; every operation does nothing while vibration is switched off.
    static void PlayShakeType(int type);
    static void PlayShake_Default();
    static void PlayShake_Vibrate();
    static void PlayShake_Selection();
    static void PlayShake_Success();
    static void PlayShake_Warning();
    static void PlayShake_Failure();
    static void PlayShake_LightImpact();
    static void PlayShake_MediumImpact();
    static void PlayShake_HeavyImpact();
    static void OnPlayShake_Init(int _num);
    static void PlayShake();
    static void OnUpdate_PlayShake();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnUpdate_RealTimeTimers(float frameSeconds);
    void ApplyFieldOfView();
    void LoadLang();
    static engine::AudioSource* StartSource(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* obj,
                                            float volume, bool loop);
    static engine::Task RemoveSourceAfter(engine::Handle<engine::AudioSource> source, float seconds);

    static inline UI_Config* _instance = nullptr;
};
