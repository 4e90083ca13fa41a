/*
 * Gives the rest of the game static access to the saved profile, with no object to create or pass
 * around. Values mostly come as a getter and a setter, with Add and Sub operations on top that
 * apply a cap, a floor or a refusal. Several setters do more than store: they count uses, renew a
 * time stamp or add to a total, so the effect of a call should be checked in its definition. Day
 * marks and time stamps are kept per name, which lets unrelated features share the same
 * operations.
 */
#pragma once

#include <string>

// Declared only, since the class takes it by reference; code that reads its fields needs the full
// header.
struct ModelData;

// The player's profile: every persistent value with its key, default and rule. Nothing is kept
// in memory; each operation reads or writes the preference store at once.
class UserData {
public:
    // All members are static, so an instance would have no use.
    UserData() = delete;

    // Gold, energy and stars.
    static void SetGold(int num);
    static int GetGold();
    // Returns false and changes nothing when the balance is too small, so the result must be
    // checked before goods are handed over.
    static bool SubGold(int num);
    static void AddGold(int num);
    // Adds to the lifetime total; AddGold already calls it, so calling both counts the gold twice.
    static void SetGoldSum(int num);
    static int GetGoldSum();
    static void SetPower(int num);
    static int GetPower();
    static void AddPower(int num);
    // True means play may go on, which is also the answer when infinite energy covers the cost.
    static bool SubPower(int num);
    // Replaces the remaining time and restarts its stamp; AddInfinitePower extends what is left.
    static void SetInfinitePower(float time);
    static float GetInfinitePower();
    static void SubInfinitePower(float time);
    static void AddInfinitePower(float time);
    static bool IsInfinitePower();
    static void SetStar(int num);
    static int GetStar();
    static void AddStar(int num);

    // Props. Lowering a stock counts one use of that prop and one use of any prop.
    static void SetHintNum(int num);
    static int GetHintNum();
    static void AddHintNum(int num);
    // Also counts one use of any prop, as do the matching setters of the other three props.
    static void SetSubHintSum(int sum);
    static int GetSubHintSum();
    static void SetCoolTimeNum(int num);
    static int GetCoolTimeNum();
    static void AddCoolTimeNum(int num);
    static void SetSubCoolTimeSum(int sum);
    static int GetSubCoolTimeSum();
    static void SetMagnetNum(int num);
    static int GetMagnetNum();
    static void AddMagnetNum(int num);
    static void SetSubMagnetSum(int sum);
    static int GetSubMagnetSum();
    static void SetAddLevelTimeNum(int num);
    static int GetAddLevelTimeNum();
    static void AddAddLevelTimeNum(int num);
    static void SetSubAddLevelTimeSum(int sum);
    static int GetSubAddLevelTimeSum();
    static void SetSubPropSum(int sum);
    static int GetSubPropSum();

    // Models, chests and progress.
    static void SetModel(int id, int num);
    static bool IsUnlockModel(int id);
    static bool IsUnlockModel(const ModelData& data);
    static void SetWinAwardProgress(int progress);
    static int GetWinAwardProgress();
    static void SetWinAwardID(int id);
    static int GetWinAwardID();
    static void SetDrawLevelChestNum(int num);
    static int GetDrawLevelChestNum();
    // Passing 1 for the chest next in line also moves DrawLevelChestNum on.
    static void SetIsDrawLevelChest(int id, int isDraw);
    static bool IsDrawLevelChest(int id);
    static int GetRecentMode();
    static void SetRecentMode(int mode);
    static bool IsRecentMode(int mode);
    static int GetRecentLevel();
    static void SetRecentLevel(int level);
    static bool IsRecentLevel(int level);

    // Settings. Sound and vibration are on at 0.
    static void SetLang(int langid);
    static int GetLang();
    static void OpenSound();
    static void CloseSound();
    static bool IsOpenSound();
    static void OpenShake();
    static void CloseShake();
    static bool IsOpenShake();
    static void SetRemoveADS(int isRemove);
    static bool IsRemoveADS();
    static void SetIsRate(int isRate);
    static bool IsRate();
    // Whether the player has met the drag-to-dig guide: it shows once per profile.
    static void SetIsDigGuide(int isSeen);
    static bool IsDigGuide();

    // Days and stamps.
    static std::string GetToday();
    // Ask before SetToday, which makes the answer false for the rest of the day.
    static bool IsPassDay();
    static void SetToday();
    static std::string GetToday_1(const std::string& name);
    static bool IsPassDay_1(const std::string& name);
    static void SetToday_1(const std::string& name);
    static std::string GetTodayTime(const std::string& name);
    // Compares moments, not dates: true as soon as the stamp is no longer the current time.
    static bool IsPassDayTime(const std::string& name);
    static void SetTodayTime(const std::string& name);
    static void SetFirstLoginGame();
    static int GetFirstLoginGame();
    static void SetLoginDays(int num);
    static int GetLoginDays();
    static void AddLoginDays();
    static void SetContinuousLoginDays(int days);
    static int GetContinuousLoginDays();
    // Continues or restarts the streak by the gap since the last stamp. It does not guard against
    // a second call on the same day.
    static void AddContinuousLoginDays();
    // Adds one to the count of games; IsFirstGame holds only while that count is 1.
    static void SetFirstGame();
    static int GetFirstGame();
    static bool IsFirstGame();
    static void SetOnlineTime(float time);
    static float GetOnlineTime();
    static void ResetOnlineTime();

    // Sign-in, shop, gold-for-ad, revive.
    static int GetSignIndex();
    // Also sets the mark that IsSign reads.
    static void AddSignIndex();
    static void SetIsSign(int isSign);
    static bool IsSign();
    static void SetShop_FreeBuy_Jewel(int id, int isBuy);
    static int GetShop_FreeBuy_Jewel(int id);
    static void RefreshShop_FreeBuy_Jewel();
    static void SetShop_FreeBuy_Gold(int id, int isBuy);
    static int GetShop_FreeBuy_Gold(int id);
    static void RefreshShop_FreeBuy_Gold();
    static void SetFreeDrawGoldNum(int num);
    static int GetFreeDrawGoldNum();
    static void SetFreeRelive(int num);
    static int GetFreeRelive();

    // Rewarded videos watched per reward name and day.
    static void SetDayLookADSum(const std::string& name, int num);
    static int GetDayLookADSum(const std::string& name);
    // Call once per video watched: it rolls the day over, counts the view and reports the
    // milestones.
    static void AddDayLookADSum(const std::string& name);
    static void SetIsStatisticADSum(const std::string& name, int isSta);
    // How many of the day's view milestones have been reported, not how many videos were seen.
    static int GetIsStatisticADSum(const std::string& name);
    static bool IsStatisticADSum(const std::string& name);
    static void AddIsStatisticADSum(const std::string& name);

    // Saving pot, special offer, first-time flags and leaderboard.
    static void SetSavingPotGoldNum(int num);
    static int GetSavingPotGoldNum();
    static void AddSavingPotGoldNum(int num);
    static void SubSavingPotGoldNum(int num);
    static void SetFirstOpenSavingPot(int num, int isOpen);
    static bool IsFirstOpenSavingPot(int num);
    static void SetSpecialOffer(float time);
    // Positive while the offer shows, negative during the pause that follows.
    static float GetSpecialOffer();
    static void SubSpecialOffer(float time);
    static void AddSpecialOffer(float time);
    static void SetCurSpecialOffer(int id);
    static int GetCurSpecialOffer();
    static void SetIsFirstGameEvent(const std::string& name, int isFirst);
    static bool IsFirstGameEvent(const std::string& name);
    static void SetIsFirstUnlock(const std::string& name, int isUnlock);
    // True until a 1 is stored for the name, so an unknown name counts as a first unlock.
    static bool IsFirstUnlock(const std::string& name);
    static void SetPlayerRankAndScore(int rank, int score);
    static int GetPlayerScore();
    static int GetPlayerRank();
};
