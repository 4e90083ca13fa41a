/*
 * Serves the link addresses from the settings through a cache that is filled on first request.
 */
#include "core/StaticData.h"

#include "engine/services/Settings.h"

#include <map>

namespace {
const std::string& Setting(const char* key) {
    // Read once: the table never changes during a run.
    static std::map<std::string, std::string> cache;
    auto it = cache.find(key);
    // Map entries do not move when others are added, so the references handed out stay valid. An
    // empty value is cached too and is not looked up again.
    if (it == cache.end()) it = cache.emplace(key, engine::Settings::Get(key)).first;
    return it->second;
}
} // namespace

const std::string& StaticData::siteUrl() {
    return Setting("siteUrl");
}
const std::string& StaticData::serviceUrl() {
    return Setting("serviceUrl");
}
const std::string& StaticData::privacyUrl() {
    return Setting("privacyUrl");
}
const std::string& StaticData::rateUrl() {
    return Setting("rateUrl");
}
