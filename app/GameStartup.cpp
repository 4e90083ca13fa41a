/*
 * Prepares a fresh host for play and reports whether the game may run. GameStartup registers the
 * components and snapshot sections first, then the automation of the other subsystems, and only
 * then loads the main scene if there is one. Profile and the analytics section turn game state
 * into snapshot values for automation. The same function is handed to the windowed and the
 * headless runner, so both start alike.
 */
#include "app/GameStartup.h"

#include "ads/AdsAutomation.h"
#include "analytics/StatisticData.h"
#include "bot/PlaytestCommand.h"
#include "core/GameComponents.h"
#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/widgets/Canvas.h"
#include "play/PlayAutomation.h"
#include "profile/UserData.h"
#include "screens/ScreensAutomation.h"

#include <string>

namespace {

// The profile as the game reads it, defaults included (prefs shows only what was stored).
engine::SnapshotValue Profile() {
    engine::SnapshotValue p = engine::SnapshotValue::MakeObject();
    p.Set("gold", UserData::GetGold());
    p.Set("power", UserData::GetPower());
    p.Set("infinitePower", UserData::GetInfinitePower());
    p.Set("star", UserData::GetStar());
    p.Set("hint", UserData::GetHintNum());
    p.Set("coolTime", UserData::GetCoolTimeNum());
    p.Set("magnet", UserData::GetMagnetNum());
    p.Set("addLevelTime", UserData::GetAddLevelTimeNum());
    p.Set("freeRelive", UserData::GetFreeRelive());
    p.Set("recentLevel", UserData::GetRecentLevel());
    p.Set("lang", UserData::GetLang());
    p.Set("loginDays", UserData::GetLoginDays());
    p.Set("continuousLoginDays", UserData::GetContinuousLoginDays());
    p.Set("specialOffer", UserData::GetSpecialOffer());
    p.Set("today", UserData::GetToday());
    p.Set("soundOn", UserData::IsOpenSound());
    p.Set("shakeOn", UserData::IsOpenShake());
    return p;
}

void AddSnapshotSections() {
    // Hands over the function itself, so UserData is not read at this point.
    engine::Automation::AddSection("profile", Profile);
    // Each report becomes a three-element array in the order event, key, value.
    engine::Automation::AddDrainSection("analytics", [] {
        std::vector<engine::SnapshotValue> reports;
        for (const auto& r : StatisticData::DrainReports())
            reports.push_back(engine::SnapshotValue::Array{r.event, r.key, r.value});
        return reports;
    });
}

} // namespace

bool GameStartup(engine::GameHost& host) {
    // Scene files name components of every subsystem, so all are known before the first load.
    RegisterGameComponents();
    engine::Canvas::SetScaleMode(engine::Canvas::ScaleMode::Expand);
    AddSnapshotSections();
    RegisterPlayAutomation();
    RegisterScreensAutomation();
    RegisterAdsAutomation();
    RegisterPlaytest();
    // A missing main scene is only a warning and start-up goes on, but one that exists and fails
    // to load stops the start, with the reason in the log because the caller gets just false.
    if (engine::Resources::Exists("Scenes/Main", ".json")) {
        std::string error;
        if (!engine::SceneFile::Load("Scenes/Main", host.scene(), &error)) {
            engine::Log::Error(error);
            return false;
        }
    } else {
        engine::Log::Warning("no Scenes/Main in " + engine::Resources::Root() +
                             ": the game root starts alone");
    }
    // Until the main scene carries it, the game root stands alone.
    if (!UI_Config::Instance()) host.scene().CreateObject("UI_Config")->AddComponent<UI_Config>();
    // Also reached without a scene file, when the game root has been created above.
    return true;
}
