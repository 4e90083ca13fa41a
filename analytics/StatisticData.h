#pragma once

#include <string>
#include <vector>

// The game's analytics reporter. Each report is one event with one parameter; the reports made
// since the last drain are kept so the automation snapshot and tests can see them.
class StatisticData {
public:
    struct Report {
        std::string event;
        std::string key;
        std::string value;
        bool operator==(const Report&) const = default;
    };

    static void OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2);
    static void OnStatistic_LoginDays(int day, int level);
    // Level starts and wins are not reported yet.
    static void OnStatistic_LevelStart(int level);
    static void OnStatistic_LevelWin(int level);
    // A first-time milestone of level 1, reported once per profile.
    static void OnStatistic_FirstGame(const std::string& name, int level);

    static std::vector<Report> DrainReports();

private:
    static void Send(const std::string& event, const std::string& key, const std::string& value);
    static inline std::vector<Report> reports_;
};
