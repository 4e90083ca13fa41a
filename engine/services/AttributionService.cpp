#include "engine/services/AttributionService.h"

namespace engine {

namespace {

// Runs without a data folder (and tests that do not look) report into nothing.
class DroppedAttribution : public AttributionService {
public:
    void Init(const std::string&, const std::string&) override {}
    void Start() override {}
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};

std::unique_ptr<AttributionService>& Slot() {
    static std::unique_ptr<AttributionService> service = std::make_unique<DroppedAttribution>();
    return service;
}

} // namespace

AttributionService& AttributionService::Instance() {
    return *Slot();
}

void AttributionService::SetInstance(std::unique_ptr<AttributionService> service) {
    Slot()->Flush();
    Slot() = service ? std::move(service) : std::make_unique<DroppedAttribution>();
}

} // namespace engine
