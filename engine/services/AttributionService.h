#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// The attribution service: initialised with the developer key and the app identifier, started,
// then sent events that carry a string-to-string map. Nothing is read back, and a call never
// waits for delivery.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& event, const std::map<std::string, std::string>& values) = 0;

    // Makes pending events durable now (pause, quit, shutdown).
    virtual void Flush() {}
    // Lets a service deliver pending events once their interval has passed; called each frame.
    virtual void Tick() {}

    // The service the game reports to; one that drops everything until the program sets one.
    static AttributionService& Instance();
    static void SetInstance(std::unique_ptr<AttributionService> service);
};

} // namespace engine
