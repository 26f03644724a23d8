/*
 * Turns a settings file into a RemoteConfigSettings: Load reads the JSON and FromJson fills a
 * default-made object through a SettingsReader, so a field left out keeps the default given in the
 * class.
 */
#include "engine/services/RemoteConfigSettings.h"

#include "engine/core/JsonInput.h"
#include "engine/services/SettingsReader.h"

namespace lf {

std::shared_ptr<RemoteConfigSettings> RemoteConfigSettings::FromJson(const nlohmann::ordered_json& json,
                                                                     const std::string& path) {
    // This list must name every field read below; the reader's constructor throws on a key that is
    // not in it.
    const SettingsReader reader(json, path,
                                {"document", "latency", "fetchLatency", "isOffline", "throttleFetches", "throttleWindow"});
    auto settings = std::make_shared<RemoteConfigSettings>();
    reader.Read("document", settings->document);
    reader.Read("latency", settings->latency, 0.0f, 60.0f);
    reader.Read("fetchLatency", settings->fetchLatency, 0.0f, 60.0f);
    reader.Read("isOffline", settings->isOffline);
    // Takes whole numbers only: 5 is read, while 5.0 parses as a floating-point number and throws.
    reader.Read("throttleFetches", settings->throttleFetches, 1, 1000000);
    reader.Read("throttleWindow", settings->throttleWindow, 0.0, 31536000.0);
    return settings;
}

std::shared_ptr<RemoteConfigSettings> RemoteConfigSettings::Load(const std::filesystem::path& file,
                                                                 const std::string& path) {
    return FromJson(JsonInput::ReadContent(file, path), path);
}

}  // namespace lf
