/*
 * Keeps the one current ad service in a slot and pumps it from the frame loop.
 */
#include "engine/services/AdService.h"

#include "engine/services/LocalAdNetwork.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Built on first use, so no static initialisation order matters.
std::unique_ptr<AdService>& Slot() {
    static std::unique_ptr<AdService> service = std::make_unique<LocalAdNetwork>();
    return service;
}
} // namespace

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

AdService& AdService::Current() {
    return *Slot();
}

void AdService::SetCurrent(std::unique_ptr<AdService> service) {
    Slot() = service ? std::move(service) : std::make_unique<LocalAdNetwork>();
}

void AdService::Install(FrameLoop& loop) {
    // Looks the service up each frame, so a replacement is pumped without installing again.
    loop.AddPreUpdateHook([] { Current().Pump(Time::unscaledDeltaTime()); });
}

} // namespace engine
