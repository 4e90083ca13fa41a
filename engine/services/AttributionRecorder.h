#pragma once

#include "engine/services/AttributionService.h"

#include <vector>

namespace engine {

// Keeps every call in memory, for tests that check what was sent and in which order.
class AttributionRecorder : public AttributionService {
public:
    struct Event {
        std::string event;
        std::map<std::string, std::string> values;
        bool operator==(const Event&) const = default;
    };

    void Init(const std::string& key, const std::string& id) override {
        calls.push_back("init");
        devKey = key;
        appId = id;
    }
    void Start() override { calls.push_back("start"); }
    void SendEvent(const std::string& event, const std::map<std::string, std::string>& values) override {
        calls.push_back("event");
        events.push_back({event, values});
    }

    std::vector<std::string> calls;
    std::string devKey;
    std::string appId;
    std::vector<Event> events;
};

} // namespace engine
