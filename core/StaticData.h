#pragma once

#include <array>
#include <string>

// Two ints read as a range (x included, y excluded when drawn) or as a plain pair.
struct Vector2Int {
    // Drawn as a range, {3, 7} yields 3, 4, 5 or 6. Nothing in the type tells a range from a pair,
    // so that depends on the code using it.
    int x = 0;
    int y = 0;
};

// The tuning table. Every value is fixed for the whole run. The link addresses come from the
// settings file, read on first use, so a build can point them elsewhere without touching code.
class StaticData {
public:
    StaticData() = delete;

    // Switches and start values. The isOpen_ switches hide their feature at 1.
    static constexpr int deleteall = 0;
    static constexpr int defaultLang = 1;
    static constexpr int startLevel = 1;
    static constexpr int detectionNetwork = 0;
    // These two may be turned by the optional override file (TuningOverride) at start.
    static inline int isOpen_Shop = 1;
    static inline int isOpen_Rank = 1;
    // Every level's clock in percent of its configured time (the tuning override turns it).
    static inline int levelTimePercent = 100;
    // Under the isOpen_ rule, 0 leaves this feature visible.
    static constexpr int isOpen_NoADs = 0;
    static constexpr int isOpen_SpecialOffer = 1;
    // Spelled without the underscore, so the rule that 1 hides a feature is not stated for this
    // one.
    static constexpr int isOpenRate = 1;
    static constexpr int firstRateLevel = 3;
    static constexpr int rateLevelInterval = 5;

    // Leaderboard and special offer.
    static constexpr int startRank = 60000;
    // If drawn as a range, this gives 30 to 79, never 80.
    static constexpr Vector2Int addRankScore{30, 80};
    static constexpr int specialOffer_CoolTime = 43200;
    static constexpr int specialOffer_ShowTime = 172800;
    static constexpr int unlockLevel_SpecialOffer = 4;

    // Energy, gold and stars.
    static constexpr int startGold = 0;
    static constexpr int startPower = 5;
    // Equal to startPower, so a new player begins with full energy. The two are separate
    // constants, and raising this one alone would end that.
    static constexpr int maxPower = 5;
    static constexpr int powerRecoveryTime = 1800;
    static constexpr int ADAddPower = 1;
    static constexpr int buyAddPower = 5;
    // At 200 for buyAddPower's 5 units, one unit costs 40.
    static constexpr int buyPowerPrice = 200;
    static constexpr int levelExpendPower = 1;
    static constexpr int passLevelAddPower = 1;
    static constexpr int play_ModelStar = 1;
    static constexpr int play_AddStar = 1;
    // The size is part of the type: a fifth step needs the 4 changed as well, and a 4 raised
    // without a new value would add a zero step.
    static constexpr std::array<int, 4> play_StarDoubleVar{3, 5, 7, 10};
    static constexpr int starDoubleOpenLevel = 4;
    static constexpr float modelSpeed = 3.0f;

    // Levels past the level file, and levels built without a record.
    static constexpr int repeatSpecialLevel = 2;
    static constexpr int levelType_2_Odds = 80;
    // Shares its name with the text list LevelData::targetNums but is a pair of ints.
    static constexpr Vector2Int targetNums{3, 7};
    static constexpr int levelModelRow = 10;
    static constexpr int levelModelCol = 10;
    static constexpr float modelNumProportion = 1.0f;
    static constexpr int noviceGuideLevel = 11;
    static constexpr int randomLevel_Time = 90;
    static constexpr int randomLevel_TriesNum = 30;
    static constexpr Vector2Int targetTypes{1, 4};
    // If drawn as a range, this gives 100 to 199 models, at least one for each of the 10 x 10 =
    // 100 grid cells. It stays well under LevelLimits::kMaxModels, which is 1000.
    static constexpr Vector2Int modelNums{100, 200};
    static constexpr float randomModelScale = 1.0f;
    static constexpr int repeatLevel_Time_2 = 120;
    static constexpr int repeatLevel_TriesNum_2 = 30;
    static constexpr float repeatModelScale_2 = 1.0f;
    static constexpr Vector2Int targetTypes_2{1, 3};
    // If drawn as a range, this gives 60 to 99 models, fewer than the 10 x 11 = 110 cells of the
    // grid below.
    static constexpr Vector2Int modelNums_2{60, 100};
    static constexpr int levelModelRow_2 = 10;
    static constexpr int levelModelCol_2 = 11;
    static constexpr Vector2Int problemNum{1, 4};

    // Props: hint, clock freeze, magnet, extra time.
    static constexpr int startHintNum = 3;
    static constexpr int unlockLevel_Hint = 1;
    // With buyNum_Hint at 2, each hint costs 50; the other three props have the same price and
    // number.
    static constexpr int buyPrice_Hint = 100;
    static constexpr int buyNum_Hint = 2;
    static constexpr int startCoolTimeNum = 3;
    static constexpr int coolTime = 10;
    static constexpr int unlockLevel_CoolTime = 500;
    static constexpr int buyPrice_CoolTime = 100;
    static constexpr int buyNum_CoolTime = 2;
    static constexpr int startMagnetNum = 3;
    static constexpr int magnetModelNum = 50;
    static constexpr int unlockLevel_Magnet = 30;
    static constexpr int buyPrice_Magnet = 100;
    static constexpr int buyNum_Magnet = 2;
    static constexpr int startAddLevelTimeNum = 3;
    static constexpr int addLevelTime = 30;
    static constexpr int unlockLevel_AddLevelTime = 3;
    static constexpr int buyPrice_AddLevelTime = 100;
    static constexpr int buyNum_AddLevelTime = 2;

    // Chests, win award and saving pot.
    static constexpr int unlockLevel_LevelChest = 2;
    static constexpr int levelChestTarget = 5;
    static constexpr int unlockLevel_StarChest = 2;
    static constexpr int starChestTarget = 1000;
    static constexpr int openChest_MinGoldNum = 10;
    static constexpr int openChest_MaxGoldNum = 20;
    static constexpr int openChest_MinPropNum = 2;
    // Equal to the minimum, so raising only the minimum would turn the pair upside down.
    static constexpr int openChest_MaxPropNum = 2;
    static constexpr int startWinAwardID = 2;
    static constexpr int minAwardProgress = 10;
    static constexpr int maxAwardProgress = 20;
    static constexpr int unlockLevel_SavingPot = 3;
    static constexpr int savingPot_StartNum = 0;
    static constexpr int savingPot_MaxNum = 600;
    // Keep this at or below savingPot_MaxNum: 300 is half of the 600 cap, and a threshold above
    // the cap would be out of reach.
    static constexpr int savingPot_CanDrawNum = 300;
    static constexpr int savingPot_WinAddMaxNum = 10;
    // The lower bound comes after the upper one here, so mind the order when editing: 5 is the
    // minimum and 10 the maximum.
    static constexpr int savingPot_WinAddMinNum = 5;
    static constexpr int savingPot_WinAddVar = 10;

    // Revive and free gold.
    static constexpr int relivePrice = 100;
    static constexpr int reliveAddGameTime = 60;
    static constexpr int freeReliveNum = 5;
    static constexpr int lookAD_AddGoldNum = 10;
    static constexpr int addGold_LookADNum = 10;

    // Links (from the settings file), layer names and content paths.
    static const std::string& siteUrl();
    static const std::string& serviceUrl();
    static const std::string& privacyUrl();
    static const std::string& rateUrl();
    // Strings like these are built at program start, unlike the constexpr numbers, so initialisers
    // of globals in other source files must not rely on them.
    static inline const std::string Wall = "Wall";
    static inline const std::string Model = "Model";
    static inline const std::string Plane = "Plane";
    static inline const std::string Mouse = "Mouse";
    // The content paths carry no extension; GameTools takes it separately and adds ".json" when it
    // reads a record in the timed form.
    static inline const std::string LevelUrl = "Config/LevelConfig";
    static inline const std::string ModelUrl = "Config/ModelConfig";
    static inline const std::string SignInUrl = "Config/SignInConfig";
    static inline const std::string ShopUrl = "Config/ShopConfig";
    static inline const std::string NameUrl = "Config/NameConfig";
    static inline const std::string HandUrl = "Config/HandConfig";

    // Advertising weights and limits.
    static constexpr int AD_FailLoadMax = 5;
    static constexpr float AD_IntersCoolTime = 45.0f;
    static constexpr float AD_ADTimeInterval = 5.0f;
    static constexpr std::array<int, 2> AdLevels{4, 36};
    // Holds three entries against the two of AdLevels, so the two arrays cannot be walked with one
    // shared index limit.
    static constexpr std::array<int, 3> AdLevelsShowOdds{120, 120, 120};
    // The same value as the first entry of AdLevels, but a separate constant: changing one does
    // not move the other.
    static constexpr int startRecord_AD_Level = 4;
    static constexpr float AD_LoginVar = 60.0f;
    static constexpr float AD_ShowAD = 0.0f;
    static constexpr float AD_ShowInterstitial = 120.0f;
    static constexpr float AD_GameWinVar = 120.0f;
    static constexpr float AD_GameFailVar = 120.0f;
    static constexpr float AD_OpenReliveVar = 10.0f;
    static constexpr float AD_CloseReliveVar = 10.0f;
    static constexpr float AD_PlayVar = 0.5f;
    static constexpr float AD_DeleteModelVar = 0.1f;
    static constexpr float AD_MouseButtonUp = 0.0f;
    static constexpr float AD_OpenChest = 10.0f;
    static constexpr float AD_CloseChest = 10.0f;
    static constexpr float AD_ReturnGame = 60.0f;
    static constexpr float AD_ReturnMain_Pause = 120.0f;
    static constexpr float AD_RestartGame = 120.0f;
};
