#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The analytics service: events with one parameter whose value is a text or a 64-bit number.
// Nothing is read back, and a call never waits for delivery.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(const std::string& event, const std::string& key, const std::string& value) = 0;
    virtual void LogEvent(const std::string& event, const std::string& key, int64_t value) = 0;

    // Makes pending events durable now (pause, quit, shutdown).
    virtual void Flush() {}
    // Lets a service deliver pending events once their interval has passed; called each frame.
    virtual void Tick() {}

    // The service the game reports to; one that drops everything until the program sets one.
    static AnalyticsService& Instance();
    static void SetInstance(std::unique_ptr<AnalyticsService> service);
};

} // namespace engine
