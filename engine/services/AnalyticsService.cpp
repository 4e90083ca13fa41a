#include "engine/services/AnalyticsService.h"

namespace engine {

namespace {

// Runs without a data folder (and tests that do not look) report into nothing.
class DroppedAnalytics : public AnalyticsService {
public:
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, int64_t) override {}
};

std::unique_ptr<AnalyticsService>& Slot() {
    static std::unique_ptr<AnalyticsService> service = std::make_unique<DroppedAnalytics>();
    return service;
}

} // namespace

AnalyticsService& AnalyticsService::Instance() {
    return *Slot();
}

void AnalyticsService::SetInstance(std::unique_ptr<AnalyticsService> service) {
    Slot()->Flush();
    Slot() = service ? std::move(service) : std::make_unique<DroppedAnalytics>();
}

} // namespace engine
