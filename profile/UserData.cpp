/*
 * Reads and writes the player's saved values as ints, floats and strings under named keys in the
 * preference store. Getters supply the default for a missing key, and those with a known range go
 * through GetBoundedInt, GetBoundedFloat or GetCount, which repair what they read. Plain setters
 * store what they are given, so a range is enforced at the next read. The Add and Sub operations
 * read, compute and store through those same getters and setters, and so inherit their side
 * effects. A timed value is an amount paired with a "time_" stamp, and ClockWatch::Check runs
 * before that stamp is read or renewed.
 */
#include "profile/UserData.h"

#include "analytics/StatisticData.h"
#include "core/ModelData.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "profile/ClockWatch.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}
int GetInt(const std::string& key, int def = 0) {
    return Store().GetInt(key, def);
}
void SetInt(const std::string& key, int v) {
    Store().SetInt(key, v);
}
float GetFloat(const std::string& key, float def = 0) {
    return Store().GetFloat(key, def);
}
void SetFloat(const std::string& key, float v) {
    Store().SetFloat(key, v);
}
std::string Num(int n) {
    return std::to_string(n);
}

// A damaged or edited profile can hold what the game never writes. Such a value is brought into
// its range where it is read, and written back, so it is reported once and no rule runs on it.
template <class T> T Repaired(const std::string& key, T value, T fixed) {
    // Only logs and hands back the replacement; the caller has to store it, or the same warning
    // would return on the next read.
    std::ostringstream line;
    line << "profile: \"" << key << "\" held " << value << ", outside its range; now " << fixed;
    engine::Log::Warning(line.str());
    return fixed;
}
// Range check for ints, both ends included. A "recentlevel" of 0 with the range 1 to 1,000,000 is
// logged, stored as 1 and returned as 1; the next read finds 1 and stays quiet. A default within
// the range is returned without being written.
int GetBoundedInt(const std::string& key, int def, int lo, int hi) {
    int v = GetInt(key, def);
    if (v >= lo && v <= hi) return v;
    int fixed = Repaired(key, v, std::clamp(v, lo, hi));
    SetInt(key, fixed);
    return fixed;
}
// Same repair for floats, with 0 as the value of a missing key. NaN fails both comparisons and so
// reaches the repair, but std::clamp would hand NaN straight back; it is replaced by 0, or by the
// bound nearest to 0.
float GetBoundedFloat(const std::string& key, float lo, float hi) {
    float v = GetFloat(key);
    if (v >= lo && v <= hi) return v;
    float fixed = Repaired(key, v, std::isnan(v) ? std::clamp(0.0f, lo, hi) : std::clamp(v, lo, hi));
    SetFloat(key, fixed);
    return fixed;
}

// Far beyond anything play reaches, far below where adding to them could overflow.
constexpr int kMaxCount = 999'999'999;
// Highest level number accepted from the store; GetRecentLevel pairs it with a lowest level of 1.
constexpr int kMaxLevel = 1'000'000;
// 366 days of 86,400 seconds, which is 31,622,400.
constexpr float kMaxInfinitePower = 366 * 86400.0f;
constexpr float kMaxOnlineTime = 1e9f;

// Counters only grow; they stop at the cap rather than wrap.
int GetCount(const std::string& key) {
    return GetBoundedInt(key, 0, 0, kMaxCount);
}
// Adds in long long, so the sum cannot overflow before it is clamped. 999,999,999 plus 1 stays
// 999,999,999, and 2 plus -5 gives 0.
int Saturated(int count, int step) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + step, 0, kMaxCount));
}

// Stands in for a missing stamp. It is itself a well-formed time, so GetTodayTime returns it as a
// very old moment instead of treating the key as damaged.
const std::string kNeverStamped = "2011-11-11-00:00:00";

// The store key of a stamp, built in one kept buffer (the timers ask for theirs every second);
// read it before asking for another.
const std::string& StampKey(const std::string& name) {
    static std::string key;
    key.assign("time_").append(name);
    return key;
}

// Day mark reported for a name never marked. It differs from the current date, so IsPassDay_1
// answers true until SetToday_1 is called for that name.
const std::string kNeverMarked = "2017-1-1";

} // namespace

// Gold, energy and stars.

void UserData::SetGold(int num) {
    SetInt("Gold", num);
}
int UserData::GetGold() {
    return GetBoundedInt("Gold", StaticData::startGold, 0, kMaxCount);
}

// All or nothing: with 30 gold a price of 50 returns false and leaves the 30, while a price of 30
// succeeds and leaves 0. The lifetime sum is not touched by spending.
bool UserData::SubGold(int num) {
    int gold = GetGold();
    if (gold < num) return false;
    SetGold(gold - num);
    return true;
}

// Raises both the balance and the lifetime sum. The balance is stored without a cap here, so one
// above the limit is cut back by the next GetGold.
void UserData::AddGold(int num) {
    SetGold(GetGold() + num);
    SetGoldSum(num);
}

// Adds to the running total in spite of its name; passing 20 when the sum is 100 stores 120.
void UserData::SetGoldSum(int num) {
    SetInt("GoldSum", Saturated(GetGoldSum(), num));
}
int UserData::GetGoldSum() {
    return GetCount("GoldSum");
}
void UserData::SetPower(int num) {
    SetInt("PowerNum", num);
}
int UserData::GetPower() {
    return GetBoundedInt("PowerNum", StaticData::startPower, 0, StaticData::maxPower);
}
// Energy above the maximum is dropped: one below the maximum plus 5 stores the maximum.
void UserData::AddPower(int num) {
    SetPower(std::min(StaticData::maxPower, GetPower() + num));
}

// While infinite energy is left the cost is waived: the call succeeds and PowerNum stays as it
// was. Otherwise it is all or nothing, like SubGold.
bool UserData::SubPower(int num) {
    if (GetInfinitePower() > 0) return true;
    int power = GetPower();
    if (power < num) return false;
    SetPower(power - num);
    return true;
}

// Stamps the moment along with the amount, so the store says how much was left and when that was
// true. Writing the float alone would leave it paired with an older stamp.
void UserData::SetInfinitePower(float time) {
    SetTodayTime("InfinitePower");
    SetFloat("InfinitePower", time);
}

float UserData::GetInfinitePower() {
    return GetBoundedFloat("InfinitePower", 0, kMaxInfinitePower);
}
// Stops at 0, so taking 10 from a remaining 4 stores 0. It also renews the stamp, because it goes
// through SetInfinitePower.
void UserData::SubInfinitePower(float time) {
    SetInfinitePower(std::max(GetInfinitePower() - time, 0.0f));
}
void UserData::AddInfinitePower(float time) {
    SetInfinitePower(std::max(GetInfinitePower() + time, 0.0f));
}
bool UserData::IsInfinitePower() {
    return GetInfinitePower() > 0;
}
void UserData::SetStar(int num) {
    SetInt("Star", num);
}
int UserData::GetStar() {
    return GetBoundedInt("Star", 0, 0, kMaxCount);
}
void UserData::AddStar(int num) {
    SetStar(GetStar() + num);
}

// Props.

void UserData::SetHintNum(int num) {
    // Compared before the new stock is stored, since afterwards the old one is gone. One lowering
    // counts as one use whatever its size: going from 5 to 2 adds 1, not 3.
    if (num < GetHintNum()) SetSubHintSum(Saturated(GetSubHintSum(), 1));
    SetInt("HintNum", num);
}
int UserData::GetHintNum() {
    return GetInt("HintNum", StaticData::startHintNum);
}
// A negative number spends hints, and is counted as a use by SetHintNum.
void UserData::AddHintNum(int num) {
    SetHintNum(GetHintNum() + num);
}
// Each call also adds one to the use count shared by all props, whatever sum is passed. Setting
// this sum for any other reason than a use would raise the shared count too.
void UserData::SetSubHintSum(int sum) {
    SetSubPropSum(Saturated(GetSubPropSum(), 1));
    SetInt("SubHintSum", sum);
}
int UserData::GetSubHintSum() {
    return GetCount("SubHintSum");
}

void UserData::SetCoolTimeNum(int num) {
    // Same rule as for hints: the old stock must still be in the store when it is compared, and an
    // equal or higher number counts no use.
    if (num < GetCoolTimeNum()) SetSubCoolTimeSum(Saturated(GetSubCoolTimeSum(), 1));
    SetInt("CoolTimeNum", num);
}
int UserData::GetCoolTimeNum() {
    return GetInt("CoolTimeNum", StaticData::startCoolTimeNum);
}
void UserData::AddCoolTimeNum(int num) {
    SetCoolTimeNum(GetCoolTimeNum() + num);
}
// Carries the shared prop count along, as SetSubHintSum does.
void UserData::SetSubCoolTimeSum(int sum) {
    SetSubPropSum(Saturated(GetSubPropSum(), 1));
    SetInt("SubCoolTimeSum", sum);
}
int UserData::GetSubCoolTimeSum() {
    return GetCount("SubCoolTimeSum");
}

void UserData::SetMagnetNum(int num) {
    // A drop in the magnet stock is one use; the stock itself is written only after the
    // comparison.
    if (num < GetMagnetNum()) SetSubMagnetSum(Saturated(GetSubMagnetSum(), 1));
    SetInt("MagnetNum", num);
}
int UserData::GetMagnetNum() {
    return GetInt("MagnetNum", StaticData::startMagnetNum);
}
void UserData::AddMagnetNum(int num) {
    SetMagnetNum(GetMagnetNum() + num);
}
// Also advances the shared prop count by one per call.
void UserData::SetSubMagnetSum(int sum) {
    SetSubPropSum(Saturated(GetSubPropSum(), 1));
    SetInt("SubMagnetSum", sum);
}
int UserData::GetSubMagnetSum() {
    return GetCount("SubMagnetSum");
}

void UserData::SetAddLevelTimeNum(int num) {
    // Counts a use only when the stock falls, so a purchase or a gift through AddAddLevelTimeNum
    // leaves the sums alone.
    if (num < GetAddLevelTimeNum()) SetSubAddLevelTimeSum(Saturated(GetSubAddLevelTimeSum(), 1));
    SetInt("AddLevelTimeNum", num);
}
int UserData::GetAddLevelTimeNum() {
    return GetInt("AddLevelTimeNum", StaticData::startAddLevelTimeNum);
}
void UserData::AddAddLevelTimeNum(int num) {
    SetAddLevelTimeNum(GetAddLevelTimeNum() + num);
}
// Also advances the shared prop count by one per call.
void UserData::SetSubAddLevelTimeSum(int sum) {
    SetSubPropSum(Saturated(GetSubPropSum(), 1));
    SetInt("SubAddLevelTimeSum", sum);
}
int UserData::GetSubAddLevelTimeSum() {
    return GetCount("SubAddLevelTimeSum");
}

// Overwrites the shared total and touches no single prop's sum. The four per-prop setters above
// call it with the old total plus one.
void UserData::SetSubPropSum(int sum) {
    SetInt("SubPropSum", sum);
}
int UserData::GetSubPropSum() {
    return GetCount("SubPropSum");
}

// Models, chests and progress.

void UserData::SetModel(int id, int num) {
    // Only a stored 1 reads back as unlocked; any other number means locked.
    SetInt("Model_" + Num(id), num);
}

bool UserData::IsUnlockModel(int id) {
    // An id without a model record has nothing to unlock, so it reads as locked.
    const ModelData* data = UI_Config::GetModelData(id);
    // A stored value wins over the model's initNum, which is just the default for an id that was
    // never written.
    return GetInt("Model_" + Num(id), data ? data->initNum : 0) == 1;
}

// For callers that already hold the model record: same key and rule, without the lookup by id.
bool UserData::IsUnlockModel(const ModelData& data) {
    return GetInt("Model_" + Num(data.id), data.initNum) == 1;
}

void UserData::SetWinAwardProgress(int progress) {
    SetInt("WinAwardProgress", progress);
}
int UserData::GetWinAwardProgress() {
    return GetInt("WinAwardProgress");
}
void UserData::SetWinAwardID(int id) {
    SetInt("WinAwardID", id);
}
int UserData::GetWinAwardID() {
    return GetInt("WinAwardID", StaticData::startWinAwardID);
}
void UserData::SetDrawLevelChestNum(int num) {
    SetInt("DrawLevelChestNum", num);
}
int UserData::GetDrawLevelChestNum() {
    return GetCount("DrawLevelChestNum");
}

void UserData::SetIsDrawLevelChest(int id, int isDraw) {
    // The count doubles as the id of the next chest in line. With a count of 4, drawing chest 4
    // moves it to 5, while drawing chest 2 or marking chest 4 again leaves it alone. The flag of
    // the given id is stored in every case.
    if (isDraw == 1 && id == GetDrawLevelChestNum())
        SetDrawLevelChestNum(Saturated(GetDrawLevelChestNum(), 1));
    SetInt("IsDrawLevelChest_" + Num(id), isDraw);
}

bool UserData::IsDrawLevelChest(int id) {
    return GetInt("IsDrawLevelChest_" + Num(id)) != 0;
}
int UserData::GetRecentMode() {
    return GetInt("recentmode", 1);
}
void UserData::SetRecentMode(int mode) {
    SetInt("recentmode", mode);
}
bool UserData::IsRecentMode(int mode) {
    return mode == GetRecentMode();
}
int UserData::GetRecentLevel() {
    return GetBoundedInt("recentlevel", StaticData::startLevel, 1, kMaxLevel);
}
void UserData::SetRecentLevel(int level) {
    SetInt("recentlevel", level);
}
bool UserData::IsRecentLevel(int level) {
    return level == GetRecentLevel();
}

// Settings.

void UserData::SetLang(int langid) {
    SetInt("lang", langid);
}
int UserData::GetLang() {
    return GetInt("lang", StaticData::defaultLang);
}
// Off is the stored 1 and on is 0, so a profile without the key starts with sound on.
void UserData::OpenSound() {
    SetInt("sound", 0);
}
void UserData::CloseSound() {
    SetInt("sound", 1);
}
bool UserData::IsOpenSound() {
    return GetInt("sound") == 0;
}
// Stored the same way round as sound, so vibration is also on by default.
void UserData::OpenShake() {
    SetInt("Shake", 0);
}
void UserData::CloseShake() {
    SetInt("Shake", 1);
}
bool UserData::IsOpenShake() {
    return GetInt("Shake") == 0;
}
void UserData::SetRemoveADS(int isRemove) {
    SetInt("isRemoveADS", isRemove);
}
bool UserData::IsRemoveADS() {
    return GetInt("isRemoveADS") == 1;
}
void UserData::SetIsRate(int isRate) {
    SetInt("IsRate", isRate);
}
bool UserData::IsRate() {
    return GetInt("IsRate") == 1;
}
void UserData::SetIsDigGuide(int isSeen) {
    SetInt("IsDigGuide", isSeen);
}
bool UserData::IsDigGuide() {
    return GetInt("IsDigGuide") == 1;
}

// Days and stamps.

std::string UserData::GetToday() {
    return Store().GetString("today", "");
}
// Tests for a different date, not a later one, so a clock moved to an earlier day also counts as a
// new day.
bool UserData::IsPassDay() {
    return GetToday() != UI_Config::GetToday();
}
// Once this has run, IsPassDay answers false for the rest of the day; work due on a new day has to
// ask first and mark afterwards.
void UserData::SetToday() {
    if (IsPassDay()) Store().SetString("today", UI_Config::GetToday());
}

std::string UserData::GetToday_1(const std::string& name) {
    return Store().GetString("today_" + name, kNeverMarked);
}
// Each name has its own day mark, so several daily features can roll over independently of each
// other and of the plain "today" mark.
bool UserData::IsPassDay_1(const std::string& name) {
    return GetToday_1(name) != UI_Config::GetToday();
}
void UserData::SetToday_1(const std::string& name) {
    if (IsPassDay_1(name)) Store().SetString("today_" + name, UI_Config::GetToday());
}

// The clock check comes first because it may move the stored stamps. A missing stamp comes back as
// kNeverStamped and is not written; only an unreadable one is replaced in the store.
std::string UserData::GetTodayTime(const std::string& name) {
    ClockWatch::Check();
    const std::string key = "time_" + name;
    std::string stamp = Store().GetString(key, kNeverStamped);
    if (engine::DateTime::ParseStamp(stamp)) return stamp;
    // Nothing can be said of a stamp that is no time: count from now, so the timer runs again.
    std::string now = UI_Config::GetTodayTime();
    engine::Log::Warning("profile: \"" + key + "\" held \"" + stamp +
                         "\", not a yyyy-MM-dd-HH:mm:ss stamp; renewed");
    Store().SetString(key, now);
    return now;
}
// Despite its name it tells whether the stamp differs from the present moment, not whether a day
// has gone by.
bool UserData::IsPassDayTime(const std::string& name) {
    // A sound stamp is read in place and compared as a time: the timers ask every second, and
    // only a changed stamp is formatted, when it is stored.
    ClockWatch::Check();
    if (const std::string* stamp = Store().FindString(StampKey(name)))
        if (auto then = engine::DateTime::ParseStamp(*stamp)) return !(*then == engine::WallClock::Now());
    // Reached when the stamp is missing or unreadable. A missing one reads as kNeverStamped and so
    // differs from now; an unreadable one is first renewed by GetTodayTime, and then normally
    // equals now.
    return GetTodayTime(name) != UI_Config::GetTodayTime();
}
void UserData::SetTodayTime(const std::string& name) {
    // Skipping an unchanged second keeps the per-frame timers from rewriting their stamps.
    if (!IsPassDayTime(name)) return;
    // The key is asked for again here because IsPassDayTime used the same shared buffer; StampKey
    // fills it afresh for this write.
    engine::DateTime::StampBuffer now;
    Store().SetString(StampKey(name), engine::WallClock::Now().WriteStamp(now));
}

void UserData::SetFirstLoginGame() {
    SetInt("FirstLoginGame", 1);
}
int UserData::GetFirstLoginGame() {
    return GetInt("FirstLoginGame");
}
void UserData::SetLoginDays(int num) {
    SetInt("LoginDays", num);
}
int UserData::GetLoginDays() {
    return GetCount("LoginDays");
}

// The total grows by one per call, so 3, 5 and 7 are each met once on the way up. It is stored
// before the report goes out.
void UserData::AddLoginDays() {
    int days = Saturated(GetLoginDays(), 1);
    SetLoginDays(days);
    if (days == 3 || days == 5 || days == 7) StatisticData::OnStatistic_LoginDays(days, GetRecentLevel());
}

// Renews the login stamp together with the count; AddContinuousLoginDays measures the next gap
// from it.
void UserData::SetContinuousLoginDays(int days) {
    SetTodayTime("ContinuousLogin");
    SetInt("ContinuousLoginDays", days);
}

int UserData::GetContinuousLoginDays() {
    return GetBoundedInt("ContinuousLoginDays", 1, 0, kMaxCount);
}

void UserData::AddContinuousLoginDays() {
    // The gap has to be taken before SetContinuousLoginDays renews the stamp. With a streak of 4,
    // a gap of 1 gives 5 and a gap of 2 starts again at 1. A gap of 0 also adds one, so this
    // should be called once per login day.
    int days = UI_Config::GetTimeDifference_Days(GetTodayTime("ContinuousLogin"));
    SetContinuousLoginDays(days > 1 ? 1 : Saturated(GetContinuousLoginDays(), 1));
}

// Counts up by one rather than setting a flag. IsFirstGame is true only while the count is exactly
// 1: false before the first call and again after the second.
void UserData::SetFirstGame() {
    SetInt("firstGame", Saturated(GetFirstGame(), 1));
}
int UserData::GetFirstGame() {
    return GetCount("firstGame");
}
bool UserData::IsFirstGame() {
    return GetFirstGame() == 1;
}
void UserData::SetOnlineTime(float time) {
    SetFloat("OnlineTime", time);
}
float UserData::GetOnlineTime() {
    return GetBoundedFloat("OnlineTime", 0, kMaxOnlineTime);
}
void UserData::ResetOnlineTime() {
    SetOnlineTime(0);
}

// Sign-in, shop, gold-for-ad, revive.

int UserData::GetSignIndex() {
    return GetInt("signs");
}
// Advances the sign-in position and marks the sign-in as done; the mark stays until SetIsSign
// stores something else.
void UserData::AddSignIndex() {
    SetInt("signs", GetSignIndex() + 1);
    SetIsSign(1);
}
void UserData::SetIsSign(int isSign) {
    SetInt("isSign", isSign);
}
bool UserData::IsSign() {
    return GetInt("isSign") == 1;
}

void UserData::SetShop_FreeBuy_Jewel(int id, int isBuy) {
    SetInt("Shop_FreeBuy_Jewel_" + Num(id), isBuy);
}
int UserData::GetShop_FreeBuy_Jewel(int id) {
    return GetInt("Shop_FreeBuy_Jewel_" + Num(id));
}
// Clears the bought mark of the ids from 0 up to the number of configured offers; with no offers
// nothing is written.
void UserData::RefreshShop_FreeBuy_Jewel() {
    for (int id = 0; id < static_cast<int>(UI_Config::shopConfig.freejewel.size()); ++id)
        SetShop_FreeBuy_Jewel(id, 0);
}

void UserData::SetShop_FreeBuy_Gold(int id, int isBuy) {
    SetInt("Shop_FreeBuy_Gold_" + Num(id), isBuy);
}
int UserData::GetShop_FreeBuy_Gold(int id) {
    return GetInt("Shop_FreeBuy_Gold_" + Num(id));
}
void UserData::RefreshShop_FreeBuy_Gold() {
    for (int id = 0; id < static_cast<int>(UI_Config::shopConfig.freegold.size()); ++id)
        SetShop_FreeBuy_Gold(id, 0);
}

void UserData::SetFreeDrawGoldNum(int num) {
    SetInt("FreeDrawGoldNum", num);
}
int UserData::GetFreeDrawGoldNum() {
    return GetInt("FreeDrawGoldNum");
}
void UserData::SetFreeRelive(int num) {
    SetInt("FreeRelive", num);
}
int UserData::GetFreeRelive() {
    return GetInt("FreeRelive", StaticData::freeReliveNum);
}

// Rewarded videos.

void UserData::SetDayLookADSum(const std::string& name, int num) {
    SetInt("DayLookADSum_" + name, num);
}
int UserData::GetDayLookADSum(const std::string& name) {
    return GetInt("DayLookADSum_" + name);
}

void UserData::AddDayLookADSum(const std::string& name) {
    // On the first view of a new day both the view count and the milestone count go back to 0
    // before they are read below. The day is then marked, or the next view would reset them again.
    if (IsPassDay_1("AD_" + name)) {
        SetIsStatisticADSum(name, 0);
        SetDayLookADSum(name, 0);
        SetToday_1("AD_" + name);
    }
    int views = GetDayLookADSum(name) + 1;
    // Number of milestones already reported today, from 0 to 3. Each is tied to its turn: view 3
    // reports "_3" and makes this 1, view 5 reports "_5" and makes it 2, view 10 reports "_10" and
    // makes it 3. Views in between, and those after the tenth, report nothing.
    int reported = GetIsStatisticADSum(name);
    const char* suffix = nullptr;
    if (reported == 0 && views == 3) suffix = "_3";
    if (reported == 1 && views == 5) suffix = "_5";
    if (reported == 2 && views == 10) suffix = "_10";
    if (suffix) {
        StatisticData::OnStatistic_LookADSum("LookADSum", name + suffix);
        SetIsStatisticADSum(name, reported + 1);
    }
    SetDayLookADSum(name, views);
}

void UserData::SetIsStatisticADSum(const std::string& name, int isSta) {
    SetInt("IsStatisticADSum_" + name, isSta);
}
int UserData::GetIsStatisticADSum(const std::string& name) {
    return GetInt("IsStatisticADSum_" + name);
}
bool UserData::IsStatisticADSum(const std::string& name) {
    return GetIsStatisticADSum(name) > 0;
}
void UserData::AddIsStatisticADSum(const std::string& name) {
    SetIsStatisticADSum(name, GetIsStatisticADSum(name) + 1);
}

// Saving pot, special offer, first-time flags and leaderboard.

void UserData::SetSavingPotGoldNum(int num) {
    SetInt("SavingPotGoldNum", num);
}
int UserData::GetSavingPotGoldNum() {
    return GetInt("SavingPotGoldNum", StaticData::savingPot_StartNum);
}
// Fills only up to the pot's maximum; the excess is lost.
void UserData::AddSavingPotGoldNum(int num) {
    SetSavingPotGoldNum(std::min(StaticData::savingPot_MaxNum, GetSavingPotGoldNum() + num));
}
// Takes what is there instead of refusing: 50 out of a pot of 30 leaves 0.
void UserData::SubSavingPotGoldNum(int num) {
    SetSavingPotGoldNum(std::max(0, GetSavingPotGoldNum() - num));
}
void UserData::SetFirstOpenSavingPot(int num, int isOpen) {
    SetInt("FirstOpenSavingPot_" + Num(num), isOpen);
}
bool UserData::IsFirstOpenSavingPot(int num) {
    return GetInt("FirstOpenSavingPot_" + Num(num)) == 1;
}

// One number covers both phases of the offer: above 0 it is showing time left, below 0 it is how
// far the pause has run. The stamp is renewed with it, as for infinite energy.
void UserData::SetSpecialOffer(float time) {
    SetTodayTime("SpecialOffer");
    SetFloat("SpecialOffer", time);
}

float UserData::GetSpecialOffer() {
    return GetBoundedFloat("SpecialOffer", -static_cast<float>(StaticData::specialOffer_CoolTime),
                           static_cast<float>(StaticData::specialOffer_ShowTime));
}

namespace {
// Past the full pause the offer starts a fresh showing, however far past it is.
float WrapSpecialOffer(float v) {
    // With a pause of 50 and a showing of 100, -50 is still pause and -51 becomes 100. A value of
    // -500 becomes 100 as well, with no remainder carried over.
    return v < -static_cast<float>(StaticData::specialOffer_CoolTime)
               ? static_cast<float>(StaticData::specialOffer_ShowTime)
               : v;
}
} // namespace

void UserData::SubSpecialOffer(float time) {
    SetSpecialOffer(WrapSpecialOffer(GetSpecialOffer() - time));
}
// Only the low end wraps. A result above the full showing time is stored as it is and clamped by
// the next GetSpecialOffer.
void UserData::AddSpecialOffer(float time) {
    SetSpecialOffer(WrapSpecialOffer(GetSpecialOffer() + time));
}
void UserData::SetCurSpecialOffer(int id) {
    SetInt("CurSpecialOffer", id);
}
int UserData::GetCurSpecialOffer() {
    return GetInt("CurSpecialOffer");
}
void UserData::SetIsFirstGameEvent(const std::string& name, int isFirst) {
    SetInt("FirstGameEvent_" + name, isFirst);
}
bool UserData::IsFirstGameEvent(const std::string& name) {
    return GetInt("FirstGameEvent_" + name) == 1;
}
void UserData::SetIsFirstUnlock(const std::string& name, int isUnlock) {
    SetInt("IsFirstUnlock_" + name, isUnlock);
}
// True while nothing, or 0, is stored, which is the reverse of IsFirstGameEvent; storing 1 ends
// the first time for that name.
bool UserData::IsFirstUnlock(const std::string& name) {
    return GetInt("IsFirstUnlock_" + name) == 0;
}

void UserData::SetPlayerRankAndScore(int rank, int score) {
    SetInt("PlayerRank", rank);
    SetInt("PlayerScore", score);
}

// Until a score has been stored, the current star count stands in for it.
int UserData::GetPlayerScore() {
    return GetInt("PlayerScore", GetStar());
}
// The fallback is drawn anew on each call and is not stored, so the rank can vary from call to
// call until SetPlayerRankAndScore has run.
int UserData::GetPlayerRank() {
    return GetInt("PlayerRank", StaticData::startRank + engine::Random::Range(0, 100));
}
