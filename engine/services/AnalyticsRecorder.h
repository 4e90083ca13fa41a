#pragma once

#include "engine/services/AnalyticsService.h"

#include <variant>
#include <vector>

namespace engine {

// Keeps every event in memory with its typed value, for tests that check what was reported.
class AnalyticsRecorder : public AnalyticsService {
public:
    struct Entry {
        std::string event;
        std::string key;
        std::variant<std::string, int64_t> value;
        bool operator==(const Entry&) const = default;
    };

    void LogEvent(const std::string& event, const std::string& key, const std::string& value) override {
        entries.push_back({event, key, value});
    }
    void LogEvent(const std::string& event, const std::string& key, int64_t value) override {
        entries.push_back({event, key, value});
    }

    std::vector<Entry> entries;
};

} // namespace engine
