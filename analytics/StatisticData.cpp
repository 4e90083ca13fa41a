#include "analytics/StatisticData.h"

#include "profile/UserData.h"

#include <utility>

void StatisticData::OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2) {
    Send("LookADSum", name_1, name_2);
}

void StatisticData::OnStatistic_LoginDays(int day, int level) {
    Send("LoginDays_" + std::to_string(day), "Level", "Level_" + std::to_string(level));
}

void StatisticData::OnStatistic_LevelStart(int /*level*/) {}

void StatisticData::OnStatistic_LevelWin(int /*level*/) {}

void StatisticData::OnStatistic_FirstGame(const std::string& name, int level) {
    if (level != 1) return;
    std::string key = name + "_" + std::to_string(level);
    if (UserData::IsFirstGameEvent(key)) return;
    UserData::SetIsFirstGameEvent(key, 1);
    Send("FirstGame", "Event", key);
}

std::vector<StatisticData::Report> StatisticData::DrainReports() {
    return std::exchange(reports_, {});
}

void StatisticData::Send(const std::string& event, const std::string& key, const std::string& value) {
    reports_.push_back({event, key, value});
}
